// tovhost --window on a virtual X display: the window, its picture, keys that reach the module, and closing it.
// Skipped, saying why, where the build has no SDL2 or the machine no Xvfb, xdotool or import.
#include <gtest/gtest.h>

#include <cstdio>
#include <ctime>
#include <string>
#include <vector>

#include "hostfixture.h"
#include "tovmem.h"
#include "tovpng.h"

#ifdef TOV_TEST_X11
#include <X11/Xlib.h>
#endif

namespace {
// Waits until the file holds the text; false after waitMs.
bool WaitFor(const std::string& path, const std::string& text, int waitMs) {
    for (int waited = 0; waited < waitMs; waited += 20) {
        if (HostFixture::Has(ChildProcess::ReadFile(path), text)) return true;
        HostFixture::SleepMs(20);
    }
    return false;
}

// Asks the window to close as a window manager's close button does.
bool CloseWindow(const std::string& display, unsigned long id) {
#ifdef TOV_TEST_X11
    Display* d = XOpenDisplay(display.c_str());
    if (!d) return false;
    XEvent e = {};
    e.xclient.type = ClientMessage;
    e.xclient.window = id;
    e.xclient.message_type = XInternAtom(d, "WM_PROTOCOLS", False);
    e.xclient.format = 32;
    e.xclient.data.l[0] = (long)XInternAtom(d, "WM_DELETE_WINDOW", False);
    e.xclient.data.l[1] = CurrentTime;
    XSendEvent(d, id, False, NoEventMask, &e);
    XFlush(d);
    XCloseDisplay(d);
    return true;
#else
    (void)display, (void)id;
    return false;
#endif
}

struct Picture {
    std::vector<unsigned short> px;
    int w = 0, h = 0;
    unsigned short At(int x, int y) const { return px[(size_t)(y * w + x)]; }
};

Picture ReadPicture(const std::string& path) {
    Picture p;
    unsigned short* px = TOVPng::Read565(path.c_str(), &p.w, &p.h);
    if (px) p.px.assign(px, px + p.w * p.h);
    TOVMem::Free(px);
    return p;
}
} // namespace

class WindowRun : public HostFixture {
protected:
    void SetUp() override {
        HostFixture::SetUp();
#if !TOV_HOST_HAS_SDL
        GTEST_SKIP() << "this build of tovhost has no window (SDL2 was missing; scripts/deps.sh installs it)";
#endif
#ifndef TOV_TEST_X11
        GTEST_SKIP() << "the tests were built without the X11 library (libx11-dev)";
#endif
        for (const char* tool : {"Xvfb", "xdotool", "import"})
            if (Sh(std::string("command -v ") + tool).status != 0)
                GTEST_SKIP() << tool << " is missing (scripts/deps.sh installs it)";
        ASSERT_EQ(1, xvfb.Start({"/bin/sh", "-c", "exec Xvfb -displayfd 1 -screen 0 640x700x24 -nolisten tcp"},
                                work + "/xvfb.out", work + "/xvfb.err"));
        for (int waited = 0; waited < 30000 && display.empty(); waited += 20) {
            std::string out = ChildProcess::ReadFile(work + "/xvfb.out");
            if (!out.empty() && out.back() == '\n') display = ":" + out.substr(0, out.size() - 1);
            HostFixture::SleepMs(20);
        }
        ASSERT_FALSE(display.empty()) << ChildProcess::ReadFile(work + "/xvfb.err");
    }
    void TearDown() override {
        if (xvfb.IsRunning()) {
            xvfb.Signal(SIGTERM);
            xvfb.Wait(10000);
        }
        HostFixture::TearDown();
    }

    ChildProcess::Result Sh(const std::string& command) {
        return ChildProcess::Run({"/bin/sh", "-c", "DISPLAY='" + display + "' " + command}, work, 30000);
    }

    ChildProcess xvfb;
    std::string display;
};

TEST_F(WindowRun, TheWindowShowsTheLobbyTakesKeysAndClosesWithStatusZero) {
    const std::vector<std::string> session = {"--scenario", SourcePath("data/scenarios/demo.scn"), "--user",
                                              "1001,7",     "--name",
                                              "Ann",        "--no-audio"};
    // The same lobby headless, for the picture to compare with.
    std::vector<std::string> headless = session;
    for (const char* a : {"--frames", "401", "--shots", "", "--shot-at", "400"})
        headless.push_back(a);
    headless[headless.size() - 3] = work + "/headless";
    ASSERT_EQ(0, RunHost(headless).status);
    const Picture want = ReadPicture(work + "/headless/frame_000400.png");
    ASSERT_EQ(240, want.w);

    ChildProcess host;
    host.SetEnv("DISPLAY", display);
    // The window's libraries keep what they allocate until the process ends.
    host.SetEnv("ASAN_OPTIONS", "halt_on_error=1:detect_leaks=0");
    std::vector<std::string> args = {HostPath(), "--window", "2", "--log", work + "/traffic.log"};
    args.insert(args.end(), session.begin(), session.end());
    ASSERT_EQ(1, host.Start(args, work + "/out.txt", work + "/err.txt"));
    // On the real clock the lobby comes at whatever frame the machine reaches it.
    ASSERT_TRUE(WaitFor(work + "/err.txt", " lobby\n", 60000)) << ChildProcess::ReadFile(work + "/err.txt");

    auto hostErr = [&]() { return "\ntovhost said:\n" + ChildProcess::ReadFile(work + "/err.txt"); };
    ChildProcess::Result found = Sh("xdotool search --sync --name '^tovhost$' | head -1");
    ASSERT_EQ(0, found.status) << found.err << hostErr();
    ASSERT_FALSE(found.out.empty()) << hostErr();
    const unsigned long id = std::stoul(found.out);
    ChildProcess::Result geometry = Sh("xdotool getwindowgeometry " + std::to_string(id));
    EXPECT_TRUE(HostFixture::Has(geometry.out, "Geometry: 480x600")) << geometry.out;

    // Title, a table, the users list and both soft keys: each canvas pixel is a 2 x 2 block of the window.
    // The window runs on the real clock, so it is looked at until the lobby's fade-in is over.
    const int probes[][2] = {{20, 8}, {36, 43}, {150, 30}, {200, 40}, {20, 290}, {210, 290}, {120, 150}};
    std::string wrong = "no picture";
    for (int tries = 0; tries < 60 && !wrong.empty(); ++tries) {
        HostFixture::SleepMs(500);
        if (Sh("import -window " + std::to_string(id) + " '" + work + "/window.png'").status != 0) continue;
        const Picture got = ReadPicture(work + "/window.png");
        if (got.w != 480 || got.h != 600) continue;
        wrong.clear();
        for (const auto& p : probes)
            for (int d = 0; d < 4; ++d)
                if (got.At(2 * p[0] + d % 2, 2 * p[1] + d / 2) != want.At(p[0], p[1]))
                    wrong = "at " + std::to_string(p[0]) + "," + std::to_string(p[1]);
    }
    EXPECT_EQ("", wrong) << "the window does not show the headless lobby at twice its size" << hostErr();

    // Enter is select: on the first table it asks for its lowest free seat.
    ASSERT_EQ(0, Sh("xdotool key --window " + std::to_string(id) + " Return").status);
    EXPECT_TRUE(WaitFor(work + "/traffic.log", " send 0xe0001003 8 0000000000000000", 30000))
        << ChildProcess::ReadFile(work + "/traffic.log") << hostErr();

    ASSERT_TRUE(CloseWindow(display, id));
    EXPECT_EQ(0, host.Wait(60000)) << hostErr();
    const std::string err = ChildProcess::ReadFile(work + "/err.txt");
    EXPECT_TRUE(HostFixture::Has(err, "the window was closed")) << err;
    EXPECT_TRUE(HostFixture::Has(err, "exit status 0")) << err;
    EXPECT_TRUE(HostFixture::Has(err, "tovhost: settings not saved: the run was interrupted\n")) << err;
    EXPECT_FALSE(HostFixture::Has(err, "Sanitizer")) << err;
}
