// tovhost as a program: how a run ends, and what it refuses.
#include <gtest/gtest.h>

#include <algorithm>
#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

#include "hostfixture.h"

namespace fs = std::filesystem;

namespace {
bool Has(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

// Sanitizer and runtime reports that must never show in a run.
void ExpectNoReports(const std::string& err) {
    // The exit status alone would not do: the undefined behaviour sanitizer prints its report and
    // by default lets the program go on.
    for (const char* bad : {"ERROR: AddressSanitizer", "runtime error:", "LeakSanitizer", "Segmentation"})
        EXPECT_FALSE(Has(err, bad)) << err;
}
} // namespace

using HostRun = HostFixture;

// Frames count from 0, so a limit of 5 with a picture of each gives numbers 0 to 4 and no picture
// 5.
TEST_F(HostRun, TheFrameLimitEndsARunCleanlyAndSaysSo) {
    std::string shots = work + "/shots";
    ChildProcess::Result r = RunHost({"--scenario", SourcePath("data/scenarios/demo.scn"), "--frames", "5",
                                      "--shots", shots, "--shot-every", "1"});
    EXPECT_EQ(0, r.status) << r.err;
    EXPECT_TRUE(Has(r.err, "frame limit (5 frames)")) << r.err;
    ExpectNoReports(r.err);
    std::vector<std::string> names;
    for (auto& e : fs::directory_iterator(shots))
        names.push_back(e.path().filename().string());
    // A directory is listed in no fixed order. The numbers are padded with zeros to six digits, so
    // sorting the names also sorts the frames.
    std::sort(names.begin(), names.end());
    EXPECT_EQ((std::vector<std::string>{"frame_000000.png", "frame_000001.png", "frame_000002.png",
                                        "frame_000003.png", "frame_000004.png"}),
              names);
}

// The smallest limit: no frame is asked for, and starting and releasing the module must still give
// status 0 and no report.
TEST_F(HostRun, ZeroFramesStillInitsAndReleasesTheModule) {
    ChildProcess::Result r = RunHost({"--frames", "0"});
    EXPECT_EQ(0, r.status) << r.err;
    ExpectNoReports(r.err);
}

// Without a launch block the module has no connection, no key and no name, and must still run.
TEST_F(HostRun, ARunWithoutALaunchBlockEndsCleanly) {
    // Frame 299 is the last of 300, so its picture shows that the run drew right up to its limit.
    ChildProcess::Result r =
        RunHost({"--no-launch-block", "--frames", "300", "--shots", work + "/shots", "--shot-at", "299"});
    EXPECT_EQ(0, r.status) << r.err;
    EXPECT_TRUE(Has(r.err, "frame limit (300 frames)")) << r.err;
    EXPECT_TRUE(Has(r.err, "no launch block")) << r.err;
    EXPECT_TRUE(fs::exists(work + "/shots/frame_000299.png"));
    ExpectNoReports(r.err);
}

TEST_F(HostRun, ServicesSwitchedOffStillRun) {
    // 4294967295 is the largest value of an unsigned 32-bit number, so it tries the upper end of a
    // key's range. The name mixes a three-byte UTF-8 character with ASCII; the space after \xA0
    // also ends the escape, which would otherwise swallow the A of Ann.
    ChildProcess::Result r =
        RunHost({"--no-audio", "--no-poc", "--friends", "7,300;4294967295,5", "--user", "7,300", "--name",
                 "\xE5\xBC\xA0 Ann", "--server-url", "http://127.0.0.1:9/", "--frames", "300"});
    EXPECT_EQ(0, r.status) << r.err;
    ExpectNoReports(r.err);
}

TEST_F(HostRun, APeerThatFailsEndsTheRunWithItsMessage) {
    std::string scn = Write("never.scn", "# the client never sends this\ntimeout 100\nexpect 0x0FFFFFFF\n");
    // The limit of 1000 frames is only a backstop. The peer must fail before it is reached, hence
    // the check that the frame limit is not mentioned.
    ChildProcess::Result r = RunHost({"--scenario", scn, "--frames", "1000"});
    EXPECT_EQ(1, r.status) << r.err;
    EXPECT_TRUE(Has(r.err, "the peer failed")) << r.err;
    EXPECT_TRUE(Has(r.err, "never.scn:3")) << r.err; // the scenario line
    EXPECT_FALSE(Has(r.err, "frame limit")) << r.err;
    ExpectNoReports(r.err);
}

// Each case has one setup and a piece of the message it must give. Status 2 stands for a refused
// setup, unlike the 1 of a peer that fails during the run.
TEST_F(HostRun, BadSetupsAreRefusedBeforeTheModuleRuns) {
    std::string keys = Write("keys.txt", "0 key up\n7 key sideways\n");
    std::string scn = Write("bad.scn", "frobnicate 1\n");
    // Two different refusals: a folder with none of the game's files, and one with some of them.
    // The second gets five files but neither Lobby.ini nor Lobby_KWL.RPK, and the message must
    // list just those two.
    fs::create_directory(work + "/empty");
    fs::create_directory(work + "/part");
    for (const char* f : {"Game.ini", "BG_LogoUI.IMG", "Font_8.BFT", "LobbyUI.UWP", "LSounds.SNL"})
        fs::copy_file(GameDir() + "/" + f, work + "/part/" + f);
    struct Case {
        std::vector<std::string> args;
        const char* says;
    } cases[] = {
        {{"--frames", "ten"}, "--frames"},
        {{"--bogus"}, "unknown option --bogus"},
        {{"--keys", keys}, "line 2"},
        {{"--keys", work + "/none.txt"}, "none.txt"},
        {{"--scenario", scn}, "bad.scn"},
        {{"--scenario", work + "/none.scn"}, "none.scn"},
        {{"--data", work + "/nogame"}, "no game folder"},
        {{"--data", work + "/empty"}, "holds none of the game's files"},
        {{"--data", work + "/part"}, "is incomplete: Lobby.ini, Lobby_KWL.RPK missing"},
        {{"--scenario", scn, "--connect", "127.0.0.1:9"}, "give one of them"},
        {{"--no-launch-block", "--connect", "127.0.0.1:9"}, "mean nothing"},
        {{"--shots", work + "/s", "--shot-every", "0"}, "--shot-every takes a number from 1"},
        {{"--friends", "abc"}, "--friends takes keys W0,W1;W0,W1"},
        {{"--module", work + "/none.so"}, "cannot load the module"},
        {{"--log", work + "/no/such/dir/log.txt"}, "cannot write the log"},
        {{"--connect", "no-such-host.invalid:4000"}, "cannot resolve"},
    };
    // The case with both --scenario and --connect uses the broken scenario on purpose: the
    // complaint must be about the pair of options, not about the file.
    for (const Case& c : cases) {
        ChildProcess::Result r = RunHost(c.args);
        EXPECT_EQ(2, r.status) << c.args[0] << ": " << r.err;
        EXPECT_TRUE(Has(r.err, c.says)) << c.args[0] << ": " << r.err;
        ExpectNoReports(r.err);
    }
}

// Help that was asked for is a success and goes to stdout, while the refusals are looked for in
// stderr.
TEST_F(HostRun, HelpNamesTheOptions) {
    ChildProcess::Result r = RunHost({"--help"});
    EXPECT_EQ(0, r.status);
    EXPECT_TRUE(Has(r.out, "--scenario FILE")) << r.out;
}

TEST_F(HostRun, AKeyScriptIsDeliveredWithoutHarm) {
    // Frames 10 to 14 fall in the logo and 260 to 263 after it. Characters are given in all three
    // spellings used here: a plain letter, a hexadecimal code and a U+ code point.
    std::string keys = Write("keys.txt", "# every kind once, during the logo and after it\n"
                                         "10 key select\n10 key soft1\n11 pointer 120 150\n12 move 5 6\n"
                                         "13 wheel down\n14 char a\n14 char 0x0d\n"
                                         "260 key down\n261 key right\n262 key soft2\n263 char U+4E2D\n");
    // The last event is at frame 263, so a limit of 270 leaves six more frames in which its
    // effects can show.
    ChildProcess::Result r = RunHost({"--keys", keys, "--frames", "270"});
    EXPECT_EQ(0, r.status) << r.err;
    ExpectNoReports(r.err);
}

// Every frame named by --shot-at and every N-th by --shot-every, both at once; a series of 10 by default.
TEST_F(HostRun, ScreenshotFramesJoinTheSeriesAndTheNamedFrames) {
    // In the first case every fourth of 10 frames gives 0, 4 and 8, and the named ones add 6 and
    // 9; frame 4 is in both and is written once. The last case shows that naming frames alone
    // switches the default series off, and that frame 50 of a 5-frame run is simply not written.
    struct Case {
        std::vector<std::string> args;
        std::vector<std::string> frames;
    } cases[] = {
        {{"--shot-every", "4", "--shot-at", "6,9,4", "--frames", "10"},
         {"000000", "000004", "000006", "000008", "000009"}},
        {{"--frames", "21"}, {"000000", "000010", "000020"}},
        {{"--shot-at", "3,50", "--frames", "5"}, {"000003"}},
    };
    int n = 0;
    for (const Case& c : cases) {
        // Each case gets its own folder, so pictures of an earlier case cannot be counted again.
        std::string shots = work + "/shots" + std::to_string(n++);
        std::vector<std::string> args = c.args;
        args.push_back("--shots");
        args.push_back(shots);
        ChildProcess::Result r = RunHost(args);
        // Stops the test here, because listing a folder that a failed run never made would throw.
        ASSERT_EQ(0, r.status) << r.err;
        std::vector<std::string> names;
        for (auto& e : fs::directory_iterator(shots))
            names.push_back(e.path().filename().string());
        std::sort(names.begin(), names.end());
        std::vector<std::string> want;
        for (const std::string& f : c.frames)
            want.push_back("frame_" + f + ".png");
        EXPECT_EQ(want, names) << c.args[0];
    }
}

// The friends store of the runner is the one the module asks: a friend in the room gets the friend's icon in
// the users list, a key nobody in the room has changes nothing.
TEST_F(HostRun, FriendsGivenToTheRunnerAreTheModulesFriends) {
    // Plays the demo with the same keys and user each time and returns the bytes of the picture of
    // frame 270. Only the extra options differ between calls, so a difference in the picture comes
    // from them.
    auto usersList = [&](const std::string& tag, std::vector<std::string> more) {
        std::string shots = work + "/" + tag;
        std::vector<std::string> args = {"--scenario", SourcePath("data/scenarios/demo.scn"),
                                         "--keys",     SourcePath("data/scenarios/demo.keys"),
                                         "--user",     "1001,7",
                                         "--frames",   "271",
                                         "--shots",    shots,
                                         "--shot-at",  "270"};
        args.insert(args.end(), more.begin(), more.end());
        ChildProcess::Result r = RunHost(args);
        // An ASSERT cannot stand here, since it returns without a value and the lambda returns a
        // string.
        EXPECT_EQ(0, r.status) << r.err;
        return ChildProcess::ReadFile(shots + "/frame_000270.png");
    };
    const std::string none = usersList("none", {});
    const std::string bob = usersList("bob", {"--friends", "2002,7"});
    const std::string stranger = usersList("stranger", {"--friends", "9,9"});
    // A missing picture reads as an empty string, and two missing ones would compare equal below.
    ASSERT_FALSE(none.empty());
    EXPECT_NE(none, bob);
    EXPECT_EQ(none, stranger);
}

// With --pace frames take their real time: frame N starts no earlier than N x frame-ms after the first.
TEST_F(HostRun, PacedFramesTakeAtLeastTheirRealTime) {
    // The monotonic clock is not moved when the system time is set during the run.
    timespec a, b;
    clock_gettime(CLOCK_MONOTONIC, &a);
    ChildProcess::Result r = RunHost({"--pace", "--frame-ms", "100", "--frames", "6"});
    clock_gettime(CLOCK_MONOTONIC, &b);
    ASSERT_EQ(0, r.status) << r.err;
    // The nanosecond part may be negative and still adds up: from 1.9 s to 2.5 s is 1000 - 400 =
    // 600 ms.
    const long long ms = (b.tv_sec - a.tv_sec) * 1000LL + (b.tv_nsec - a.tv_nsec) / 1000000;
    // The sixth frame starts 5 x 100 ms after the first. There is no upper bound, because a busy
    // machine may take longer.
    EXPECT_GE(ms, 500);
}

// A module named without a folder is the file in the working folder, not one found in the library paths.
TEST_F(HostRun, AModuleNamedWithoutAFolderIsTakenFromTheWorkingFolder) {
    // The shell changes the folder for the child alone. With exec the host replaces the shell, so
    // the status and a kill at the time limit are the host's own. The paths stand in single quotes
    // and must not contain one.
    auto runInWork = [&]() {
        return ChildProcess::Run(
            {"/bin/sh", "-c", "cd '" + work + "' && exec '" + HostPath() + "' --module libqcb.so --frames 3"},
            work, 120000);
    };
    fs::copy_file(std::string(TOV_BINARY_DIR) + "/src/libqcb.so", work + "/libqcb.so");
    ChildProcess::Result r = runInWork();
    EXPECT_EQ(0, r.status) << r.err;
    EXPECT_TRUE(Has(r.err, "frame limit (3 frames)")) << r.err;
    // The same command again with only the copy gone. The built library still exists in its build
    // folder, so a load that searched elsewhere could succeed; the run must be refused with the ./
    // path in its message.
    fs::remove(work + "/libqcb.so");
    r = runInWork();
    EXPECT_EQ(2, r.status) << r.err;
    EXPECT_TRUE(Has(r.err, "cannot load the module ./libqcb.so")) << r.err;
}
