#pragma once
// Helpers of the graphics tests: small canvases, images from the writers, a scratch folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "imgwriter.h"
#include "scratchfolder.h"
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

class Scratch : public ScratchFolder {
protected:
    Scratch() : ScratchFolder("gfx") {}

    TOVString ModulePath(const std::string& rel) const { return TOVString::FromUtf8(Host(rel).c_str()); }
    void Put(const std::string& rel, const std::vector<unsigned char>& bytes) const {
        std::ofstream out(root / rel, std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), (std::streamsize)bytes.size());
    }
};

} // namespace gfxtest
