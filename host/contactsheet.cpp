/*
 * Chooses evenly spread frames out of a longer run and puts pictures together on one sheet at half
 * their width and height. Pick only computes indexes; Write takes the file names, reads one
 * picture at a time, shrinks it with Mean4 and copies it into its cell, row by row from the top
 * left. The first picture fixes the cell size for all the others.
 */
#include "contactsheet.h"

#include <cstdio>

#include "tovmem.h"
#include "tovpng.h"

// Spreads count indexes over 0 to n - 1 with both ends included: n = 10 and count = 4 give 0, 3,
// 6, 9. If count is n or more, every index is returned once.
std::vector<int> ContactSheet::Pick(int n, int count) {
    std::vector<int> picked;
    if (n <= 0 || count <= 0) return picked;
    // A count of 1 is handled here, giving index 0, because the formula below would divide by
    // zero.
    if (count >= n || count == 1) {
        for (int i = 0; i < (count == 1 ? 1 : n); ++i)
            picked.push_back(i);
        return picked;
    }
    for (int i = 0; i < count; ++i)
        picked.push_back((int)((long long)i * (n - 1) / (count - 1)));
    return picked;
}

namespace {
// The mean of a 2 x 2 block of RGB565 pixels, channel by channel.
unsigned short Mean4(unsigned short a, unsigned short b, unsigned short c, unsigned short d) {
    // Adding 2 before dividing by 4 rounds to the nearest value: 1, 1, 2, 2 gives 8 / 4 = 2. Four
    // full channels give 126 / 4 = 31, so the result still fits its bits.
    unsigned r = ((a >> 11) + (b >> 11) + (c >> 11) + (d >> 11) + 2) / 4;
    unsigned g = (((a >> 5) & 63) + ((b >> 5) & 63) + ((c >> 5) & 63) + ((d >> 5) & 63) + 2) / 4;
    unsigned bl = ((a & 31) + (b & 31) + (c & 31) + (d & 31) + 2) / 4;
    return (unsigned short)(r << 11 | g << 5 | bl);
}
} // namespace

// Returns 1 on success, or 0 with the reason in why, which must not be null.
int ContactSheet::Write(const std::vector<std::string>& pictures, int columns, const std::string& out,
                        std::string* why) {
    if (pictures.empty() || columns <= 0) {
        *why = "no frames for a contact sheet";
        return 0;
    }
    const int n = (int)pictures.size();
    if (columns > n) columns = n;
    // Rounds up so that a last, partly filled row gets its place: 7 pictures in 3 columns need 3
    // rows.
    const int rows = (n + columns - 1) / columns;
    int tw = 0, th = 0, sheetW = 0, sheetH = 0;
    std::vector<unsigned short> sheet;
    for (int i = 0; i < n; ++i) {
        int w = 0, h = 0;
        unsigned short* px = TOVPng::Read565(pictures[(size_t)i].c_str(), &w, &h);
        // Sizes are compared after halving, so a difference of one odd pixel can pass; the odd
        // last column or row is left out of the sheet.
        if (!px || w < 2 || h < 2 || (i > 0 && (w / 2 != tw || h / 2 != th))) {
            TOVMem::Free(px);
            *why = "cannot read " + pictures[(size_t)i] + " (or it is not the size of the first frame)";
            return 0;
        }
        if (i == 0) {
            tw = w / 2;
            th = h / 2;
            sheetW = kGap + columns * (tw + kGap);
            sheetH = kGap + rows * (th + kGap);
            sheet.assign((size_t)sheetW * (size_t)sheetH, (unsigned short)kBack);
        }
        const int left = kGap + (i % columns) * (tw + kGap);
        const int top = kGap + (i / columns) * (th + kGap);
        for (int y = 0; y < th; ++y) {
            const unsigned short* a = px + (size_t)(2 * y) * (size_t)w;
            const unsigned short* b = a + w;
            unsigned short* to = &sheet[(size_t)(top + y) * (size_t)sheetW + (size_t)left];
            for (int x = 0; x < tw; ++x)
                to[x] = Mean4(a[2 * x], a[2 * x + 1], b[2 * x], b[2 * x + 1]);
        }
        TOVMem::Free(px);
    }
    // Written under another name first, as the frames are.
    const std::string part = out + ".part";
    // The rename runs only after a successful write, so a failed write leaves an earlier sheet as
    // it was.
    if (TOVPng::Write565(sheet.data(), sheetW, sheetH, part.c_str()) != 0 || std::rename(part.c_str(), out.c_str()) != 0) {
        std::remove(part.c_str());
        *why = "cannot write " + out;
        return 0;
    }
    return 1;
}
