#pragma once
#include <bitset>
#include <unordered_map>
#include <vector>

#include "duvuwsframe.h"
#include "tovapi.h"
#include "tovstring.h"

class TOVImage;

// The reader of UI packages (.UWP / .uwp). Little-endian:
//   "UWP1", u32 section count, then sections of u32 tag, u32 size, size bytes.
//   FRAM: i32 type id, u32 node count, nodes (see DUVUWSFrame::NodeDef, in field order, then the caption).
//   TEXT: i32 language, u32 count, count times (i32 number, string).
//   IMAG: u32 key, i32 width, i32 height, u32 has alpha, width * height u16 pixels, [width * height alpha
//   bytes]. FONT: u32 key, u32 colour (0xRRGGBB), string file name (in the package's folder).
// A string is u32 unit count, the UTF-16 units, then padding to a multiple of 4 bytes. Unknown sections are
// skipped. Any damage rejects the whole package: nothing of it is kept.
class TOV_API UWPPackage {
public:
    enum { kOk = 0, kMissing = -1, kDamaged = -2 };
    enum { kMaxNodes = 4096, kMaxImageSide = 2048, kMaxTexts = 65536 };

    struct FontDef {
        unsigned int key;
        unsigned int colour;
        TOVString file;
    };

    UWPPackage() {}
    ~UWPPackage();
    UWPPackage(const UWPPackage&) = delete;
    UWPPackage& operator=(const UWPPackage&) = delete;

    int Parse(const unsigned char* data, int size); // kOk or kDamaged (then empty)
    void Clear();

    int GetFrameCount() const { return (int)frames.size(); }
    DUVUWSFrame* GetFrame(int index) {
        return index >= 0 && index < (int)frames.size() ? frames[index] : nullptr;
    }
    // The text of a number in a language; NULL when the package has none.
    const TOVString* FindText(int language, int number) const;
    int HasLanguage(int language) const;
    TOVImage* GetImage(unsigned int key) const; // borrowed
    int GetFontCount() const { return (int)fonts.size(); }
    const FontDef* GetFontDef(int i) const { return i >= 0 && i < (int)fonts.size() ? &fonts[i] : nullptr; }

private:
    std::vector<DUVUWSFrame*> frames;
    std::unordered_map<long long, TOVString> texts; // (language << 32) | number; looked up per message
    std::bitset<256> languages;                     // those with at least one text
    std::unordered_map<unsigned int, TOVImage*> images; // fetched by key many times a frame
    std::vector<FontDef> fonts;
};
