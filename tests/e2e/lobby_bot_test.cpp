// A whole bot-mode session with no key script: the lobby's auto-pilot asks for a seat by itself, the table
// loads and its bot plays the stay, and the lobby that follows logs in again.
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <sstream>
#include <string>

#include "hostfixture.h"

namespace {

// How many messages with this code the client sent, from a traffic log.
int CountSent(const std::string& log, const std::string& code) {
    std::istringstream in(log);
    std::string line;
    int n = 0;
    while (std::getline(in, line)) {
        std::istringstream words(line);
        std::string frame, ms, dir, c;
        words >> frame >> ms >> dir >> c;
        n += dir == "send" && c == code;
    }
    return n;
}

class LobbyBot : public HostFixture {};

TEST_F(LobbyBot, FindsATableByItselfPlaysTheStayAndComesBackToTheLobby) {
    std::filesystem::create_directories(work + "/save/Q72Cobalt");
    // No create chance: with three idle users the auto-pilot joins the lone waiting table.
    Write("save/Q72Cobalt/GameSave.cfg", "[QCB]\nLanguage=1\nSound=1\nPoc=0\nAllCash=0\nSoundVol=50\nAI=1\n"
                                         "[Bot]\nVAR_ROOM_MAX_IDLE_USERS_PERCENT_CREATE_NEW_TABLE=0\n");
    ChildProcess::Result r =
        RunHost({"--scenario", SourcePath("data/scenarios/lobbybot.scn"), "--save", work + "/save", "--user", "1001,7",
                 "--name", "Ann", "--frames", "30000", "--log", work + "/traffic.txt"});
    // The scenario keeps the connection: the run ends at its frame limit with the peer done.
    EXPECT_EQ(0, r.status) << r.err;
    EXPECT_EQ(std::string::npos, r.err.find("peer failed")) << r.err;
    EXPECT_TRUE(std::regex_search(r.err, std::regex("frame [0-9]+ table\n"))) << r.err;
    const std::string log = ChildProcess::ReadFile(work + "/traffic.txt");
    EXPECT_EQ(1, CountSent(log, "0xe0001003")); // the seat request, with no key pressed
    EXPECT_EQ(2, CountSent(log, "0xe0001001")); // and the lobby after the table logged in again
}

} // namespace
