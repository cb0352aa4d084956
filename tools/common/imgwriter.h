#pragma once
#include <string>
#include <vector>

// The writer of the image encoding: raw images (.img / .IMG) and the image items of packs (.RPK).
// An image is opaque, keyed (one RGB565 value means transparent) or carries 8-bit alpha per pixel.
struct Image565 {
    int width = 0, height = 0;
    std::vector<unsigned short> pixels; // RGB565, rows without gaps
    std::vector<unsigned char> alpha;   // empty: opaque; else width * height values 0..255
};

enum { kImageMaxSide = 4096 };

// false with *error set for a size outside 1..kImageMaxSide or arrays of the wrong length.
bool EncodeImage(const Image565& image, std::vector<unsigned char>* out, std::string* error);
// The same pixels with a key colour instead of alpha.
bool EncodeImageKeyed(const Image565& image, unsigned short key, std::vector<unsigned char>* out,
                      std::string* error);
bool WriteImageFile(const std::string& path, const Image565& image, std::string* error);
