// The whole table session of ./run.sh: the key script sits down, plays three hands, chats and leaves, and
// the new lobby quits. In process the messages must be those of the committed traffic log beside the
// scenario (frame and time columns dropped); over TCP against tovpeer the client must send the same messages
// in the same order. Either way the application ends by itself with status 0 and saves once.
#include <gtest/gtest.h>

#include <cstdio>
#include <ctime>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "hostfixture.h"

namespace {

// The message lines of a traffic log without their frame and millisecond columns; only the client's when
// sentOnly is set.
std::vector<std::string> Messages(const std::string& text, bool sentOnly = false) {
    std::vector<std::string> out;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream words(line);
        std::string frame, ms, rest;
        words >> frame >> ms;
        std::getline(words, rest);
        if (!rest.empty() && rest[0] == ' ') rest.erase(0, 1);
        if (rest.empty() || (sentOnly && rest.compare(0, 5, "send ") != 0)) continue;
        out.push_back(rest);
    }
    return out;
}

void CompareLines(const std::vector<std::string>& want, const std::vector<std::string>& got) {
    ASSERT_FALSE(want.empty());
    for (size_t i = 0; i < want.size() || i < got.size(); ++i) {
        const std::string w = i < want.size() ? want[i] : "(nothing)";
        const std::string g = i < got.size() ? got[i] : "(nothing)";
        EXPECT_EQ(w, g) << "message " << i + 1;
        if (w != g) break; // the rest follows from the first difference
    }
}


class TableSession : public HostFixture {
protected:
    std::vector<std::string> SessionArgs() {
        return {"--keys",   SourcePath("data/scenarios/table.keys"),
                "--user",   "1001,7",
                "--name",   "Ann",
                "--frames", "6000",
                "--save",   work + "/save",
                "--log",    work + "/traffic.log"};
    }
    std::string Reference() { return ChildProcess::ReadFile(SourcePath("data/scenarios/table.log")); }
    std::string Traffic() { return ChildProcess::ReadFile(work + "/traffic.log"); }
    void ExpectSavedOnce() {
        const std::string text = ChildProcess::ReadFile(work + "/save/Q72Cobalt/GameSave.cfg");
        EXPECT_NE(std::string::npos, text.find("[QCB]")) << text;
        EXPECT_EQ(text.find("[QCB]"), text.rfind("[QCB]")) << text;
    }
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
    ChildProcess peer;
    ASSERT_EQ(1, peer.Start({PeerPath(), "--port", "0", "--scenario", SourcePath("data/scenarios/table.scn"),
                             "--accept-ms", "60000", "--linger-ms", "2000"},
                            work + "/peer.out", work + "/peer.err"));
    const int port = WaitForPort(work + "/peer.out", 60000);
    ASSERT_GT(port, 0) << ChildProcess::ReadFile(work + "/peer.err");
    std::vector<std::string> args = SessionArgs();
    args.push_back("--connect");
    args.push_back("127.0.0.1:" + std::to_string(port));
    args.push_back("--pace"); // the peer runs on the real clock
    ChildProcess::Result r = RunHost(args, 240000);
    ASSERT_EQ(0, r.status) << r.err;
    EXPECT_EQ(0, peer.Wait(60000)) << ChildProcess::ReadFile(work + "/peer.err");
    // What the server sends may interleave differently on a real clock; what the client says may not.
    CompareLines(Messages(Reference(), true), Messages(Traffic(), true));
    ExpectSavedOnce();
}

} // namespace
