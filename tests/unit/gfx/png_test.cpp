/*
 * Saves a canvas as PNG and reads it back to prove that no pixel changes, then feeds the reader
 * and writer bad input and expects nullptr or -1. File paths come from the fixture's Host, and the
 * buffer that Read565 returns goes back through TOVMem::Free.
 */
#include <gtest/gtest.h>

#include "gfxtesting.h"
#include "tracecapture.h"
#include "tovmem.h"
#include "tovpng.h"

class Png : public gfxtest::Scratch {};

TEST_F(Png, ACanvasComesBackPixelForPixel) {
    if (!TOVPng::IsAvailable()) GTEST_SKIP() << "built without PNG support";
    TOVCanvas canvas;
    // The cast keeps the low 16 bits, so the pattern spreads over the RGB565 range: at x = 239, y
    // = 299 the sum 65247 + 2367781 = 2433028 is stored as 8196.
    for (int y = 0; y < canvas.GetHeight(); ++y)
        for (int x = 0; x < canvas.GetWidth(); ++x)
            canvas.SetPixel(x, y, (unsigned short)(x * 273 + y * 7919));
    ASSERT_EQ(TOVPng::WriteCanvas(&canvas, Host("shot.png").c_str()), 0);
    int w = 0, h = 0;
    unsigned short* back = TOVPng::Read565(Host("shot.png").c_str(), &w, &h);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(w, 240);
    EXPECT_EQ(h, 300);
    int differing = 0;
    for (int i = 0; i < w * h; ++i)
        differing += back[i] != canvas.GetPixels(0, 0)[i];
    EXPECT_EQ(differing, 0);
    TOVMem::Free(back);
}

TEST_F(Png, UnreadableFilesFail) {
    Put("not.png", std::vector<unsigned char>{'P', 'N', 'G', '?'});
    TraceCapture trace;
    // Both start at 5, so the 0 expected in w below can only come from the failed read itself.
    int w = 5, h = 5;
    EXPECT_EQ(TOVPng::Read565(Host("not.png").c_str(), &w, &h), nullptr);
    EXPECT_EQ(w, 0);
    EXPECT_EQ(TOVPng::Read565(Host("absent.png").c_str(), &w, &h), nullptr);
    EXPECT_EQ(TOVPng::Read565(nullptr, nullptr, nullptr), nullptr);
    EXPECT_EQ(TOVPng::WriteCanvas(nullptr, Host("x.png").c_str()), -1);
    EXPECT_EQ(TOVPng::Write565(nullptr, 1, 1, Host("x.png").c_str()), -1);
    unsigned short px = 0;
    EXPECT_EQ(TOVPng::Write565(&px, 1, 1, Host("no/such/folder/x.png").c_str()), -1);
    EXPECT_FALSE(trace.Text().empty());
}
