/*
 * Tests how a fade turns time into a level from 0 to 256 and how that level darkens the canvas. A
 * bare scene runs on a fake engine whose clock the tests set by hand: StartFade takes the starting
 * time, UpdateFade works out level and mode for the current time, and ApplyFade scales the pixels.
 * The order matters, since the clock must be moved before the update and the update made before
 * the pixels are checked. Ending takes two updates, one that reaches the last level and one that
 * reports it.
 */
#include <gtest/gtest.h>

#include <climits>

#include "foundationkit.h"

using namespace foundationkit;

namespace {

// The smallest scene over the fade base: it only takes the canvas.
class BareScene : public FadeScene {
public:
    // Deletes the object itself, so a BareScene must be created with new and given up through
    // Release.
    void Releasei() override { delete this; }
    void GetInfo(AppInfo*) override {}
    int Init(TOVEngine* engine, SceneBase* newOwner) override {
        AttachToHost(engine, newOwner);
        return 0;
    }
};

struct FadeFixture : ::testing::Test {
    // The destructor body runs before the members are destroyed, so the scene is released while
    // the engine it was attached to still exists.
    FakeEngine engine;
    BareScene* scene = new BareScene();
    FadeFixture() { scene->Init(&engine, nullptr); }
    ~FadeFixture() override { scene->Release(); }

    // Makes exactly one update. Calling it twice with the same time is meaningful, because the
    // second call can move the mode from just ended to idle.
    int UpdateAt(int ms) {
        engine.now = ms;
        return scene->UpdateFade();
    }
    void Fill(unsigned short colour) { engine.canvas.Clear(colour); }
    unsigned short Pixel(int x = 17, int y = 123) const { return engine.canvas.GetPixel(x, y); }
};

TEST_F(FadeFixture, FadeInRisesAndEndsOneCallLate) {
    scene->StartFade(FadeScene::kFadeIn, 1500);
    EXPECT_EQ(0, scene->GetFadeLevel());
    // The level is ms * 256 / 1500, rounded down: 750 gives 128, and 1499 gives 255, so 256 is
    // reached only at the full length.
    struct Step {
        int ms, level, mode, result;
    } steps[] = {
        {0, 0, FadeScene::kFadingIn, 0},
        {750, 128, FadeScene::kFadingIn, 0},
        {1499, 255, FadeScene::kFadingIn, 0},
        {1500, 256, FadeScene::kJustEnded, 0}, // the call that reaches the end still answers 0
        {1500, 256, FadeScene::kIdle, 1},      // the next one reports it
        {1520, 256, FadeScene::kIdle, 0},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.ms);
        EXPECT_EQ(s.result, UpdateAt(s.ms));
        EXPECT_EQ(s.level, scene->GetFadeLevel());
        EXPECT_EQ(s.mode, scene->GetFadeMode());
        EXPECT_EQ(0, scene->IsEndedDark());
    }
}

TEST_F(FadeFixture, FadeOutIsTheMirrorOfTheFadeIn) {
    engine.now = 1000;
    scene->StartFade(FadeScene::kFadeOut, 1000);
    EXPECT_EQ(256, scene->GetFadeLevel());
    // One millisecond gives 1 * 256 / 1000 = 0 after rounding down, so nothing is taken off 256
    // yet.
    EXPECT_EQ(0, UpdateAt(1001)); // t = 0: still full
    EXPECT_EQ(256, scene->GetFadeLevel());
    EXPECT_EQ(0, UpdateAt(1500));
    EXPECT_EQ(128, scene->GetFadeLevel());
    // 999 * 256 / 1000 is 255 rounded down, which leaves 256 - 255 = 1; the scene is not dark
    // before the full length has passed.
    EXPECT_EQ(0, UpdateAt(1999));
    EXPECT_EQ(1, scene->GetFadeLevel());
    EXPECT_EQ(0, scene->IsEndedDark());
    EXPECT_EQ(0, UpdateAt(2000));
    EXPECT_EQ(0, scene->GetFadeLevel());
    EXPECT_EQ(FadeScene::kJustEnded, scene->GetFadeMode());
    EXPECT_EQ(1, scene->IsEndedDark());
    EXPECT_EQ(1, UpdateAt(2000));
    EXPECT_EQ(FadeScene::kIdle, scene->GetFadeMode());
}

TEST_F(FadeFixture, ShortFadeOutEndsOnTheFirstUpdateAfterItsLength) {
    scene->StartFade(FadeScene::kFadeOut, 10);
    EXPECT_EQ(0, UpdateAt(9));
    EXPECT_EQ(26, scene->GetFadeLevel()); // 256 - 9 * 256 / 10
    // An update well past the end must stop at 0: unclamped, 256 - 25 * 256 / 10 would be -384.
    EXPECT_EQ(0, UpdateAt(25));
    EXPECT_EQ(0, scene->GetFadeLevel());
    EXPECT_EQ(1, UpdateAt(26));
}

TEST_F(FadeFixture, ClockBeforeTheStartCountsAsNoTimePassed) {
    engine.now = 5000;
    scene->StartFade(FadeScene::kFadeIn, 1500);
    EXPECT_EQ(0, UpdateAt(4000));
    EXPECT_EQ(0, scene->GetFadeLevel());
    // A stall far beyond the fade, larger than the shifted range of 32 bits, still ends it.
    EXPECT_EQ(0, UpdateAt(5000 + (1 << 24)));
    // 1 << 24 milliseconds times 256 is 1 << 32, whose low 32 bits are 0. A product cut to 32 bits
    // would therefore give level 0 here instead of 256.
    EXPECT_EQ(256, scene->GetFadeLevel());
}

struct PixelCase {
    unsigned short in;
    int level;
    unsigned short out;
};

TEST_F(FadeFixture, ApplyScalesEveryPixelByTheLevel) {
    // Pixels hold 5 bits of red, 6 of green and 5 of blue. Each channel is scaled and rounded down
    // by itself, with no bits carried into its neighbour.
    const PixelCase cases[] = {
        {0xFFFF, 128, 0x7BEF},                      // white at half: r 15, g 31, b 15
        {0xF800, 128, 0x7800},                      // pure red
        {0x07E0, 128, 0x03E0},                      // pure green
        {0x001F, 128, 0x000F},                      // pure blue
        {0xFFFF, 256, 0xFFFF},                      // full level leaves a pixel unchanged
        {0x1234, 256, 0x1234}, {0xFFFF, 0, 0x0000}, // level 0 is black
        {0x0841, 128, 0x0020},                      // r 1, g 2, b 1 at half: r 0, g 1, b 0
    };
    for (const PixelCase& c : cases) {
        SCOPED_TRACE(c.in);
        // A fade-in whose elapsed time gives exactly the level.
        engine.now = 0;
        scene->StartFade(FadeScene::kFadeIn, 256);
        UpdateAt(c.level);
        ASSERT_EQ(c.level, scene->GetFadeLevel());
        Fill(c.in);
        scene->ApplyFade();
        EXPECT_EQ(c.out, Pixel(0, 0));
        EXPECT_EQ(c.out, Pixel(239, 299));
        EXPECT_EQ(c.out, Pixel(120, 150));
    }
}

// Every colour at every level is what each channel times level / 256, rounded down, gives.
TEST_F(FadeFixture, ApplyGivesTheChannelFormulaForEveryColourAndLevel) {
    TOVCanvas& c = engine.canvas;
    const int w = c.GetWidth(), n = w * c.GetHeight();
    // With at least 0x10000 pixels, the pixel index used as a colour covers all 16-bit values;
    // beyond that the colours start again from 0.
    ASSERT_GE(n, 0x10000);
    for (int level = 0; level <= 256; ++level) {
        engine.now = 0;
        scene->StartFade(FadeScene::kFadeIn, 256);
        UpdateAt(level);
        ASSERT_EQ(level, scene->GetFadeLevel());
        for (int i = 0; i < n; ++i)
            c.SetPixel(i % w, i / w, (unsigned short)i);
        scene->ApplyFade();
        for (int i = 0; i < n; ++i) {
            const unsigned p = i & 0xFFFF;
            // For colour 0x1234 at level 100 the channels are r 2, g 17, b 20. They become 200 >>
            // 8 = 0, 1700 >> 8 = 6 and 2000 >> 8 = 7, so the result is 6 << 5 | 7 = 0x00C7.
            const unsigned want = ((p >> 11) * level >> 8) << 11 | (((p >> 5) & 63) * level >> 8) << 5 |
                                  ((p & 31) * level >> 8);
            // ASSERT stops at the first wrong pixel; otherwise one error could print a message for
            // thousands of them.
            ASSERT_EQ(want, c.GetPixel(i % w, i / w)) << "colour " << p << " at level " << level;
        }
    }
}

TEST_F(FadeFixture, ApplyWhenIdleLeavesThePixels) {
    Fill(0xABCD);
    scene->ApplyFade(); // never faded
    EXPECT_EQ(0xABCD, Pixel());

    // After a finished fade-out the level is 0, but an idle fade draws nothing.
    scene->StartFade(FadeScene::kFadeOut, 10);
    // The first update ends the fade and the second, at the same time, makes it idle.
    UpdateAt(10);
    UpdateAt(10);
    ASSERT_EQ(FadeScene::kIdle, scene->GetFadeMode());
    ASSERT_EQ(0, scene->GetFadeLevel());
    Fill(0xABCD);
    scene->ApplyFade();
    EXPECT_EQ(0xABCD, Pixel());
}

TEST_F(FadeFixture, FadedOutHookRunsOnEveryApplyUntilTheNextFade) {
    scene->StartFade(FadeScene::kFadeOut, 10);
    UpdateAt(5);
    scene->ApplyFade();
    EXPECT_EQ(0, engine.canvas.GetFadedOutCalls()) << "not while it still fades";
    UpdateAt(10); // the end: dark
    scene->ApplyFade();
    EXPECT_EQ(1, engine.canvas.GetFadedOutCalls());
    EXPECT_EQ(1, UpdateAt(11)); // idle now, still dark
    scene->ApplyFade();
    scene->ApplyFade();
    EXPECT_EQ(3, engine.canvas.GetFadedOutCalls());
    // The new fade-in also begins at level 0, yet the hook stays silent: it depends on a fade-out
    // having ended, not on the level.
    scene->StartFade(FadeScene::kFadeIn, 100);
    scene->ApplyFade();
    EXPECT_EQ(3, engine.canvas.GetFadedOutCalls());
}

// Applies once in the just-ended mode and once when idle, so neither state calls the hook after a
// fade that ended bright.
TEST_F(FadeFixture, FadeInEndDoesNotCallTheHook) {
    scene->StartFade(FadeScene::kFadeIn, 10);
    UpdateAt(10);
    scene->ApplyFade();
    UpdateAt(11);
    scene->ApplyFade();
    EXPECT_EQ(0, engine.canvas.GetFadedOutCalls());
}

TEST_F(FadeFixture, RestartingAFadeTakesTheTimeAgain) {
    scene->StartFade(FadeScene::kFadeIn, 1000);
    UpdateAt(500);
    EXPECT_EQ(128, scene->GetFadeLevel());
    engine.now = 600;
    scene->StartFade(FadeScene::kFadeIn, 1000);
    EXPECT_EQ(0, scene->GetFadeLevel());
    // Counted from the restart at 600, 500 ms have passed, giving 128. Counted from the first
    // start, 1100 ms would exceed the length and give 256.
    UpdateAt(1100);
    EXPECT_EQ(128, scene->GetFadeLevel());
}

TEST_F(FadeFixture, EaseFollowsTheLevelFromStartToEnd) {
    // Both ends must be hit exactly, also when the range falls from 110 to 10.
    struct EaseCase {
        int level, from, to, expected;
    } cases[] = {
        {0, 10, 110, 10},
        {256, 10, 110, 110},
        {256, 110, 10, 10},
        {0, INT_MIN + 1, INT_MAX, INT_MIN + 1},
        {256, INT_MIN + 1, INT_MAX, INT_MAX}, // a span beyond 32 bits does not overflow
    };
    for (const EaseCase& c : cases) {
        engine.now = 0;
        scene->StartFade(FadeScene::kFadeIn, 256);
        UpdateAt(c.level);
        EXPECT_EQ(c.expected, scene->Ease(c.from, c.to)) << c.level << " " << c.from << ".." << c.to;
    }
    // Halfway along the quarter sine the eased value lies strictly between the ends.
    engine.now = 0;
    scene->StartFade(FadeScene::kFadeIn, 256);
    UpdateAt(128);
    int mid = scene->Ease(0, 1000);
    EXPECT_GT(mid, 0);
    EXPECT_LT(mid, 1000);
}

TEST(FadeOnAnOddCanvas, EveryPixelUpToTheLastIsScaled) {
    FakeEngine engine(17, 3); // 51 pixels: not a whole number of blocks
    BareScene* scene = new BareScene();
    scene->Init(&engine, nullptr);
    scene->StartFade(FadeScene::kFadeIn, 256);
    // The clock moves only after StartFade, so 128 of 256 ms have passed and the level is 128,
    // which turns white into 0x7BEF.
    engine.now = 128;
    scene->UpdateFade();
    engine.canvas.Clear(0xFFFF);
    scene->ApplyFade();
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 17; ++x)
            EXPECT_EQ(0x7BEF, engine.canvas.GetPixel(x, y)) << x << "," << y;
    scene->Release();
}

TEST(FadeWithoutCanvas, ApplyDoesNothing) {
    FakeEngine engine;
    engine.hasCanvas = false;
    BareScene* scene = new BareScene();
    scene->Init(&engine, nullptr);
    scene->StartFade(FadeScene::kFadeOut, 10);
    engine.now = 10;
    // Brings the fade-out to its dark end, the state in which ApplyFade would otherwise scale the
    // pixels and call the canvas hook.
    scene->UpdateFade();
    EXPECT_EQ(0, scene->ApplyFade());
    scene->Release();
}

} // namespace
