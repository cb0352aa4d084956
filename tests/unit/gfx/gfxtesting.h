#pragma once
// Helpers of the graphics tests: small canvases, images from the writers, a scratch folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "imgwriter.h"
#include "tovcanvas.h"
#include "tovimage.h"
#include "tovstring.h"

namespace gfxtest {

// An image of one colour with an optional alpha for every pixel.
inline Image565 Solid(int w, int h, unsigned short colour, int alpha = -1) {
    Image565 img;
    img.width = w;
    img.height = h;
    img.pixels.assign((size_t)w * h, colour);
    if (alpha >= 0) img.alpha.assign((size_t)w * h, (unsigned char)alpha);
    return img;
}

inline std::vector<unsigned char> Encode(const Image565& img) {
    std::vector<unsigned char> bytes;
    std::string error;
    EXPECT_TRUE(EncodeImage(img, &bytes, &error)) << error;
    return bytes;
}

// A counted image made from the writer's bytes; the caller releases it.
inline TOVImage* Make(const Image565& img) {
    std::vector<unsigned char> bytes = Encode(img);
    return TOVImage::CreateFromBytes(bytes.data(), (int)bytes.size());
}

// Every pixel of the canvas in row order.
inline std::vector<unsigned short> Pixels(const TOVCanvas& c) {
    std::vector<unsigned short> out;
    for (int y = 0; y < c.GetHeight(); ++y)
        for (int x = 0; x < c.GetWidth(); ++x)
            out.push_back(c.GetPixel(x, y));
    return out;
}

// The canvas as rows of characters: '.' for background 0, '#' for anything else. Small canvases only.
inline std::string Picture(const TOVCanvas& c) {
    std::string s;
    for (int y = 0; y < c.GetHeight(); ++y) {
        for (int x = 0; x < c.GetWidth(); ++x)
            s += c.GetPixel(x, y) ? '#' : '.';
        s += '\n';
    }
    return s;
}

inline int CountInk(const TOVCanvas& c) {
    int n = 0;
    for (unsigned short p : Pixels(c))
        n += p != 0;
    return n;
}

// A folder of its own for each test, under the build tree.
class Scratch : public ::testing::Test {
protected:
    void SetUp() override {
        const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string(info->test_suite_name()) + "." + info->name();
        for (char& ch : name)
            if (ch == '/') ch = '_';
        root = std::filesystem::path(TOV_BINARY_DIR) / "test_scratch" / "gfx" / name;
        std::filesystem::remove_all(root);
        std::filesystem::create_directories(root);
    }
    void TearDown() override { std::filesystem::remove_all(root); }

    std::string Host(const std::string& rel) const { return (root / rel).string(); }
    TOVString ModulePath(const std::string& rel) const { return TOVString::FromUtf8(Host(rel).c_str()); }
    void Put(const std::string& rel, const std::vector<unsigned char>& bytes) const {
        std::ofstream out(root / rel, std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), (std::streamsize)bytes.size());
    }

    std::filesystem::path root;
};

} // namespace gfxtest
