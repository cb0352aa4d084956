// A stay at a table played by the bot alone: with the save file's bot switch on and no key script, the
// table acts on its own turns, plays again after each hand, leaves once five minutes pass without a hand,
// and the scenario plays to its end. Two runs on the virtual clock send the same messages at the same times.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "hostfixture.h"

namespace {

// The client's lines of a traffic log.
std::vector<LogLine> SentLines(const std::string& path) {
    std::vector<LogLine> out;
    for (const LogLine& l : ReadLog(path))
        if (l.dir == "send") out.push_back(l);
    return out;
}

int Count(const std::vector<LogLine>& sent, const std::string& code) {
    int n = 0;
    for (const LogLine& s : sent)
        n += s.code == code;
    return n;
}

class TableBot : public HostFixture {
protected:
    ChildProcess::Result Play(const std::string& log) {
        std::filesystem::create_directories(work + "/save/Q72Cobalt");
        Write("save/Q72Cobalt/GameSave.cfg", "[QCB]\nLanguage=1\nSound=1\nPoc=0\nAllCash=0\nSoundVol=50\nAI=1\n");
        return RunHost({"--scenario", SourcePath("data/scenarios/tablebot.scn"), "--save", work + "/save", "--user",
                        "1001,7", "--name", "Ann", "--frames", "30000", "--log", work + "/" + log});
    }
};

TEST_F(TableBot, PlaysItsHandsAndLeavesAfterFiveMinutesWithoutAKeyScript) {
    ChildProcess::Result r = Play("traffic.txt");
    // The scenario ends by closing the connection: the run ends there, not at its frame limit.
    EXPECT_EQ(3, r.status) << r.err;
    EXPECT_EQ(std::string::npos, r.err.find("peer failed")) << r.err;
    EXPECT_NE(std::string::npos, r.err.find("the connection is gone")) << r.err;
    const std::vector<LogLine> sent = SentLines(work + "/traffic.txt");
    EXPECT_EQ(3, Count(sent, "0x00001007")); // two own turns in hand 1, one in hand 2
    EXPECT_EQ(2, Count(sent, "0x00001006"));
    int lastPlayAgain = -1, leftAt = -1;
    for (const LogLine& s : sent) {
        if (s.code == "0x00001006") lastPlayAgain = s.ms;
        if (s.code == "0xe000100b" && leftAt < 0) leftAt = s.ms;
    }
    ASSERT_GE(leftAt, 0);
    EXPECT_GT(leftAt - lastPlayAgain, 300000 - 5000); // the stay limit, counted from the hand over
    EXPECT_EQ(2, Count(sent, "0xe0001001"));          // and the new lobby logged in
}

TEST_F(TableBot, TheSameClockPlaysTheSameStay) {
    ASSERT_EQ(3, Play("first.txt").status);
    ASSERT_EQ(3, Play("second.txt").status);
    EXPECT_EQ(ChildProcess::ReadFile(work + "/first.txt"), ChildProcess::ReadFile(work + "/second.txt"));
}

} // namespace
