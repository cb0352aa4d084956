/*
 * Encodes a 16-bit picture as a 12-byte header and its pixels, with the alpha plane behind them
 * when needed. Each encoder runs Check first and touches out only after it passes. The kind byte
 * tells the forms apart: 0 opaque, 1 keyed, 2 with alpha.
 */
#include "imgwriter.h"

#include "filewriter.h"

namespace {

bool Check(const Image565& image, std::string* error) {
    if (image.width < 1 || image.height < 1 || image.width > kImageMaxSide || image.height > kImageMaxSide) {
        if (error) *error = "image size out of range";
        return false;
    }
    size_t n = (size_t)image.width * image.height;
    if (image.pixels.size() != n || (!image.alpha.empty() && image.alpha.size() != n)) {
        if (error) *error = "image arrays do not match its size";
        return false;
    }
    return true;
}

// Writes the pixels too, so alpha is appended after this call. A 2 x 1 opaque picture takes 12 + 4
// = 16 bytes.
void Header(const Image565& image, int kind, unsigned key, std::vector<unsigned char>* out) {
    out->clear();
    for (char c : {'T', 'I', 'M', 'G'})
        out->push_back((unsigned char)c);
    AppendU16(out, (unsigned)image.width);
    AppendU16(out, (unsigned)image.height);
    out->push_back((unsigned char)kind);
    out->push_back(0);
    AppendU16(out, key);
    for (unsigned short p : image.pixels)
        AppendU16(out, p);
}

} // namespace

bool EncodeImage(const Image565& image, std::vector<unsigned char>* out, std::string* error) {
    if (!Check(image, error)) return false;
    bool opaque = true;
    // An alpha array full of 255 counts as opaque and is left out of the output.
    for (unsigned char a : image.alpha)
        opaque = opaque && a == 255;
    Header(image, opaque ? 0 : 2, 0, out);
    if (!opaque) out->insert(out->end(), image.alpha.begin(), image.alpha.end());
    return true;
}

bool EncodeImageKeyed(const Image565& image, unsigned short key, std::vector<unsigned char>* out,
                      std::string* error) {
    // Alpha is not written here, though its length is still checked.
    if (!Check(image, error)) return false;
    Header(image, 1, key, out);
    return true;
}

bool WriteImageFile(const std::string& path, const Image565& image, std::string* error) {
    std::vector<unsigned char> bytes;
    return EncodeImage(image, &bytes, error) && WriteWholeFile(path, bytes, error);
}
