// The logo's fade in, hold and fade out as the host sees them: screenshots against the logo image scaled by
// the fade level, and the switch to the lobby once the fade-out is over.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "hostfixture.h"
#include "tovcanvas.h"
#include "tovrawimage.h"
#include "tovstring.h"

namespace {
const int kFrameMs = 50;

typedef std::vector<unsigned short> Pixels;

unsigned short Scale(unsigned short p, int level) {
    int r = (p >> 11) & 0x1F, g = (p >> 5) & 0x3F, b = p & 0x1F;
    return (unsigned short)(((r * level) >> 8) << 11 | ((g * level) >> 8) << 5 | ((b * level) >> 8));
}

Pixels ScaledBy(const Pixels& image, int level) {
    Pixels out(image);
    for (unsigned short& p : out)
        p = Scale(p, level);
    return out;
}

int Differences(const Pixels& a, const Pixels& b) {
    if (a.size() != b.size()) return -1;
    int n = 0;
    for (size_t i = 0; i < a.size(); ++i)
        n += a[i] != b[i];
    return n;
}
} // namespace

class LogoFade : public HostFixture {
protected:
    void SetUp() override {
        HostFixture::SetUp();
        // The logo as the scene draws it: the image at (0, 0) on the screen.
        TOVRawImage* img = TOVRawImage::Create();
        ASSERT_NE(nullptr, img);
        int loaded = img->LoadFmFile(TOVString::FromUtf8((GameDir() + "/BG_LogoUI.IMG").c_str()));
        TOVCanvas canvas(240, 300);
        canvas.Clear(0);
        img->Draw(&canvas, 0, 0, 0, nullptr);
        int w = img->width, h = img->height, alpha = img->GetAlpha() != nullptr;
        img->Release();
        ASSERT_EQ(0, loaded) << "the game folder has no logo image";
        // Each frame draws the logo over the last one: only a whole opaque screen gives exact expectations.
        ASSERT_EQ(240, w);
        ASSERT_EQ(300, h);
        ASSERT_FALSE(alpha);
        logo.assign(canvas.GetPixels(0, 0), canvas.GetPixels(0, 0) + 240 * 300);
        int bright = 0;
        for (unsigned short p : logo)
            bright += Scale(p, 128) != 0;
        ASSERT_GT(bright, 240 * 300 / 4) << "a dark logo would hide the fade";
    }
    Pixels logo;
};

TEST_F(LogoFade, FadesInHoldsFadesOutAndSwitchesToTheLobby) {
    std::string shots = work + "/shots";
    // At 50 ms a frame: fade in over frames 0..30, hold from 1550 ms until the first frame past 3550 ms
    // (frame 72), fade out until 5100 ms, the switch one frame later.
    ChildProcess::Result r =
        RunHost({"--scenario", SourcePath("data/scenarios/demo.scn"), "--frame-ms", std::to_string(kFrameMs),
                 "--frames", "112", "--shots", shots, "--shot-at", "0,15,30,40,71,72,87,102,111"});
    ASSERT_EQ(0, r.status) << r.err;

    struct Expect {
        int frame;
        int level;
    } levels[] = {
        {0, 0},    // 0 ms: black
        {15, 128}, // 750 ms of 1500: half
        {30, 256}, // 1500 ms: the whole logo
        {40, 256}, // holding
        {71, 256}, // exactly 2000 ms into the hold: still holding
        {72, 256}, // the fade-out starts at full level
        {87, 128}, // 750 ms into the fade-out
        {102, 0},  // the fade-out's end
    };
    for (const Expect& e : levels) {
        Pixels shot = ReadShot(shots, e.frame).px;
        ASSERT_FALSE(shot.empty()) << "frame " << e.frame;
        EXPECT_EQ(0, Differences(ScaledBy(logo, e.level), shot))
            << "frame " << e.frame << " level " << e.level;
    }
    // After the switch the lobby draws: no visible level of the logo is left (a logo left current would
    // show again unscaled once its fade is idle).
    Pixels after = ReadShot(shots, 111).px;
    ASSERT_FALSE(after.empty());
    const Pixels black(after.size(), 0);
    for (int level = 1; level <= 256; ++level) {
        Pixels scaled = ScaledBy(logo, level);
        if (scaled != black) {
            ASSERT_NE(0, Differences(scaled, after)) << "the logo at level " << level;
        }
    }
}

TEST_F(LogoFade, TheDefaultFrameStepMeetsTheSameLevels) {
    // 20 ms a frame: 750 ms is frame 37.5, so frames 37 and 38 bracket half level.
    std::string shots = work + "/shots";
    ChildProcess::Result r = RunHost({"--frames", "76", "--shots", shots, "--shot-at", "37,38,75"});
    ASSERT_EQ(0, r.status) << r.err;
    const int frames[] = {37, 38, 75};
    for (int f : frames) {
        int level = (f * 20 * 256) / 1500;
        EXPECT_EQ(0, Differences(ScaledBy(logo, level > 256 ? 256 : level), ReadShot(shots, f).px))
            << "frame " << f;
    }
}
