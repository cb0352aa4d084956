// The whole table session of ./run.sh: the key script sits down, plays three hands, chats and leaves, and
// the new lobby quits. In process the messages must be those of the committed traffic log beside the
// scenario (frame and time columns dropped); over TCP against tovpeer the client must send the same messages
// in the same order. Either way the application ends by itself with status 0 and saves once.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "hostfixture.h"

namespace {

class TableSession : public HostFixture {
protected:
    std::vector<std::string> SessionArgs() { return ScriptArgs("data/scenarios/table.keys", "6000"); }
    std::string Reference() { return ChildProcess::ReadFile(SourcePath("data/scenarios/table.log")); }
    std::string Traffic() { return ChildProcess::ReadFile(work + "/traffic.log"); }
};

TEST_F(TableSession, TheKeyScriptPlaysTheWholeSessionInProcess) {
    std::filesystem::create_directories(work + "/save");
    const std::string shots = work + "/shots";
    std::filesystem::create_directories(shots);
    std::vector<std::string> args = SessionArgs();
    // A frame the run must not reach: the application ends once the new lobby has quit.
    const std::vector<std::string> more = {"--scenario", SourcePath("data/scenarios/table.scn"), "--shots", shots,
                                           "--shot-at", "5900"};
    args.insert(args.end(), more.begin(), more.end());
    ChildProcess::Result r = RunHost(args);
    ASSERT_EQ(0, r.status) << r.err;
    CompareLines(Messages(Reference()), Messages(Traffic()));
    EXPECT_FALSE(std::filesystem::exists(shots + "/frame_005900.png"));
    ExpectSavedOnce();
}

TEST_F(TableSession, TheSameSessionOverTcpAgainstTovpeer) {
    std::filesystem::create_directories(work + "/save");
    ChildProcess::Result r;
    ASSERT_NO_FATAL_FAILURE(
        RunPacedOverTcp(SourcePath("data/scenarios/table.scn"), SessionArgs(), 240000, &r));
    // What the server sends may interleave differently on a real clock; what the client says may not.
    CompareLines(Messages(Reference(), true), Messages(Traffic(), true));
    ExpectSavedOnce();
}

} // namespace
