// How tovhost runs end by themselves or when stopped: statuses, what they leave behind and what they say.
#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <sstream>
#include <string>

#include "hostfixture.h"

namespace fs = std::filesystem;

namespace {
// Every line of a message log ends and has its fields: "FRAME MS send|recv 0xCODE LENGTH HEX".
void ExpectWholeLog(const std::string& log) {
    ASSERT_FALSE(log.empty());
    EXPECT_EQ('\n', log.back());
    std::istringstream in(log);
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream f(line);
        int frame = -1, ms = -1, length = -1;
        std::string dir, code, hex;
        f >> frame >> ms >> dir >> code >> length >> hex;
        EXPECT_TRUE(frame >= 0 && (dir == "send" || dir == "recv") && code.size() == 10 && !hex.empty())
            << line;
        if (length > 0) {
            EXPECT_EQ((size_t)length * 2, hex.size()) << line;
        }
    }
}

std::string LastLine(const std::string& text) {
    size_t end = text.size();
    while (end > 0 && text[end - 1] == '\n')
        --end;
    size_t start = text.rfind('\n', end ? end - 1 : 0);
    return text.substr(start == std::string::npos ? 0 : start + 1, end - (start == std::string::npos ? 0 : start + 1));
}

} // namespace

using HostEnd = HostFixture;

TEST_F(HostEnd, TheBuiltInDemoPlaysWhenNoServerIsNamedAndEndsWithTheModule) {
    ChildProcess::Result r = RunHost({"--save", work + "/save"});
    EXPECT_EQ(0, r.status) << r.err;
    EXPECT_EQ(0u, r.err.find("tovhost: neither --scenario nor --connect: the built-in demo")) << r.err;
    EXPECT_TRUE(HostFixture::Has(r.err, "no save file in")) << r.err;
    EXPECT_TRUE(HostFixture::Has(r.err, "the settings start from their defaults")) << r.err;
    EXPECT_FALSE(HostFixture::Has(r.err, "GameSave.cfg: missing")) << r.err;
    EXPECT_TRUE(HostFixture::Has(r.err, "frame 0 logo\nframe 253 lobby\n")) << r.err;
    EXPECT_TRUE(HostFixture::Has(LastLine(r.err), "frames, exit status 0; no frames written, save in " + work + "/save"))
        << r.err;
    EXPECT_FALSE(HostFixture::Has(r.err, "settings not saved")) << r.err;
    EXPECT_TRUE(fs::exists(work + "/save/Q72Cobalt/GameSave.cfg"));
    // The second run finds what the first saved.
    r = RunHost({"--save", work + "/save", "--frames", "3"});
    EXPECT_FALSE(HostFixture::Has(r.err, "no save file")) << r.err;
    EXPECT_TRUE(HostFixture::Has(LastLine(r.err), "settings not saved: the run stopped at its frame limit")) << r.err;
}

// Over TCP on the virtual clock: the server says its piece and hangs up; the host shows the loss in the lobby
// for a moment and ends with the status of a lost connection, its log whole.
TEST_F(HostEnd, TheTcpRouteEndsByItselfOnceTheServerHasGone) {
    std::string scn = Write("bye.scn", "send 0xF0000001 i:1\nclose\n");
    ChildProcess peer;
    int port = 0;
    ASSERT_NO_FATAL_FAILURE(StartPeer(peer, scn, {"--accept-ms", "60000"}, &port));
    ChildProcess::Result r = RunHost({"--connect", Address(port), "--log", work + "/traffic.log"}, 60000);
    EXPECT_EQ(3, r.status) << r.err;
    EXPECT_TRUE(HostFixture::Has(r.err, "the connection is gone and no key script is left")) << r.err;
    EXPECT_TRUE(HostFixture::Has(r.err, "exit status 3")) << r.err;
    EXPECT_TRUE(HostFixture::Has(LastLine(r.err), "settings not saved: the connection is gone")) << r.err;
    const std::string log = ChildProcess::ReadFile(work + "/traffic.log");
    ExpectWholeLog(log);
    EXPECT_TRUE(HostFixture::Has(log, " recv 0xf0000001 4 01000000\n")) << log;
    EXPECT_EQ(0, peer.Wait(60000));
}

// A signal mid-run ends it with the shell's status for that signal: the module is released, the log is whole,
// no picture is cut and the temporary save folder is gone.
TEST_F(HostEnd, ASignalEndsTheRunCleanly) {
    struct Case {
        int sig;
        int status;
        const char* name;
    } cases[] = {{SIGTERM, 143, "SIGTERM"}, {SIGINT, 130, "SIGINT"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string dir = work + "/" + c.name;
        fs::create_directories(dir + "/tmp");
        ChildProcess host;
        host.SetEnv("TMPDIR", dir + "/tmp");
        ASSERT_EQ(1, host.Start({HostPath(), "--pace", "--shots", dir + "/shots", "--shot-every", "1", "--log",
                                 dir + "/traffic.log"},
                                dir + "/out.txt", dir + "/err.txt"));
        // On the real clock the lobby logs in while the logo still shows, under two seconds in.
        for (int waited = 0; waited < 60000 && ChildProcess::ReadFile(dir + "/traffic.log").size() < 200; waited += 20)
            HostFixture::SleepMs(20);
        ASSERT_FALSE(ChildProcess::ReadFile(dir + "/traffic.log").empty());
        ASSERT_EQ(1, host.Signal(c.sig));
        EXPECT_EQ(c.status, host.Wait(60000));
        const std::string err = ChildProcess::ReadFile(dir + "/err.txt");
        EXPECT_TRUE(HostFixture::Has(err, std::string("stopped by ") + c.name)) << err;
        EXPECT_TRUE(HostFixture::Has(LastLine(err), "settings not saved: the run was interrupted")) << err;
        EXPECT_FALSE(HostFixture::Has(err, "Sanitizer")) << err;
        ExpectWholeLog(ChildProcess::ReadFile(dir + "/traffic.log"));
        int pictures = 0;
        for (auto& e : fs::directory_iterator(dir + "/shots")) {
            EXPECT_EQ(".png", e.path().extension().string()) << e.path();
            ++pictures;
        }
        EXPECT_GT(pictures, 10);
        EXPECT_TRUE(fs::is_empty(dir + "/tmp"));
    }
}
