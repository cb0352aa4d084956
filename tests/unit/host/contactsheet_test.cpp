#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

#include "contactsheet.h"
#include "tovmem.h"
#include "tovpng.h"

TEST(ContactSheet, PicksTheFirstTheLastAndEvenSpacesBetween) {
    struct Case {
        int n, count;
        std::vector<int> picked;
    } cases[] = {
        {0, 24, {}},          {5, 0, {}},          {3, 24, {0, 1, 2}},       {1, 1, {0}},
        {10, 1, {0}},         {10, 2, {0, 9}},     {10, 4, {0, 3, 6, 9}},    {394, 3, {0, 196, 393}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.picked, ContactSheet::Pick(c.n, c.count)) << c.n << " of " << c.count;
}

// Three 4 x 2 frames in rows of two: half-size thumbnails, each pixel the mean of its 2 x 2 block, with gaps
// in the sheet's background; a missing frame is named.
TEST(ContactSheet, LaysOutHalvedFramesInRows) {
    if (!TOVPng::IsAvailable()) GTEST_SKIP() << "no PNG support in this build";
    const std::string dir =
        (std::filesystem::temp_directory_path() / ("contactsheet_test." + std::to_string(getpid()))).string();
    std::filesystem::create_directories(dir);
    std::vector<std::string> frames;
    for (int i = 0; i < 3; ++i) {
        // Left half: red 8 and 24 averaging to 16; right half: green i * 10.
        unsigned short g = (unsigned short)((i * 10) << 5);
        const unsigned short px[8] = {8 << 11, 24 << 11, g, g, 24 << 11, 8 << 11, g, g};
        frames.push_back(dir + "/f" + std::to_string(i) + ".png");
        ASSERT_EQ(0, TOVPng::Write565(px, 4, 2, frames.back().c_str()));
    }
    const std::string out = dir + "/sheet.png";
    std::string why;
    ASSERT_EQ(1, ContactSheet::Write(frames, 2, out, &why)) << why;
    int w = 0, h = 0;
    unsigned short* sheet = TOVPng::Read565(out.c_str(), &w, &h);
    ASSERT_NE(nullptr, sheet);
    const int gap = ContactSheet::kGap;
    EXPECT_EQ(gap + 2 * (2 + gap), w);
    EXPECT_EQ(gap + 2 * (1 + gap), h);
    auto at = [&](int x, int y) { return sheet[y * w + x]; };
    EXPECT_EQ(ContactSheet::kBack, at(0, 0));
    EXPECT_EQ(16 << 11, at(gap, gap));                                // frame 0, left
    EXPECT_EQ(0, at(gap + 1, gap));                                   // frame 0, right: green 0
    EXPECT_EQ(10 << 5, at(2 * gap + 2 + 1, gap));                     // frame 1 beside it
    EXPECT_EQ(20 << 5, at(gap + 1, 2 * gap + 1));                     // frame 2 on the next row
    EXPECT_EQ(ContactSheet::kBack, at(2 * gap + 2 + 1, 2 * gap + 1)); // nothing after the last
    TOVMem::Free(sheet);
    EXPECT_FALSE(std::filesystem::exists(out + ".part"));

    frames.push_back(dir + "/none.png");
    EXPECT_EQ(0, ContactSheet::Write(frames, 2, dir + "/other.png", &why));
    EXPECT_NE(std::string::npos, why.find("none.png")) << why;
    EXPECT_FALSE(std::filesystem::exists(dir + "/other.png"));
    std::filesystem::remove_all(dir);
}
