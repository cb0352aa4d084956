// The demo run of ./run.sh from start to end: the key script seats the user, chats, stands up and quits,
// against the in-process peer and against tovpeer over TCP. The messages must be those of the committed log
// (frame and time columns dropped), the application must end by itself with status 0 and the save file be
// written. Screenshots of the lobby, the menu and the quit question are kept in the build tree.
#include <gtest/gtest.h>

#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "hostfixture.h"

namespace {

std::vector<std::string> Expected() {
    std::ifstream in(std::string(TOV_SOURCE_DIR) + "/tests/e2e/lobby_demo_traffic.txt");
    std::vector<std::string> out;
    std::string line;
    while (std::getline(in, line))
        if (!line.empty()) out.push_back(line);
    return out;
}

class LobbyDemo : public HostFixture {
protected:
    std::vector<std::string> DemoArgs() { return ScriptArgs("data/scenarios/demo.keys", "1000"); }
};

TEST_F(LobbyDemo, TheKeyScriptPlaysTheDemoToTheEndInProcess) {
    std::filesystem::create_directories(work + "/save");
    const std::string shots = std::string(TOV_BINARY_DIR) + "/shots/lobby_demo";
    std::filesystem::remove_all(shots);
    std::filesystem::create_directories(shots);
    std::vector<std::string> args = DemoArgs();
    // The lobby with the own user seated, the menu over Bob, the chat line typed, the quit question; and a
    // frame the run must not reach, since the application ends after the quit.
    const std::vector<std::string> more = {"--scenario", SourcePath("data/scenarios/demo.scn"),
                                           "--shots",    shots,
                                           "--shot-at",  "280,330,500,620,900"};
    args.insert(args.end(), more.begin(), more.end());
    ChildProcess::Result r = RunHost(args);
    ASSERT_EQ(0, r.status) << r.err;
    CompareLines(Expected(), Messages(ChildProcess::ReadFile(work + "/traffic.log")));
    ExpectSavedOnce();
    EXPECT_FALSE(std::filesystem::exists(shots + "/frame_000900.png"));

    std::vector<std::string> pictures;
    for (const char* f : {"frame_000280.png", "frame_000330.png", "frame_000500.png", "frame_000620.png"}) {
        EXPECT_TRUE(std::filesystem::exists(shots + "/" + f)) << f;
        pictures.push_back(ChildProcess::ReadFile(shots + "/" + f));
    }
    for (size_t i = 1; i < pictures.size(); ++i)
        EXPECT_NE(pictures[i - 1], pictures[i]) << "shot " << i + 1 << " shows the same as the one before";
}

TEST_F(LobbyDemo, TheSameDemoOverTcpAgainstTovpeer) {
    std::filesystem::create_directories(work + "/save");
    ChildProcess::Result r;
    ASSERT_NO_FATAL_FAILURE(RunPacedOverTcp(SourcePath("data/scenarios/demo.scn"), DemoArgs(), 120000, &r));
    CompareLines(Expected(), Messages(ChildProcess::ReadFile(work + "/traffic.log")));
    ExpectSavedOnce();
}

} // namespace
