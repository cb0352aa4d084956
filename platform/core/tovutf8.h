#pragma once
#include <cstddef>

// UTF-8 decoding, one character at a time, for every reader of UTF-8 text (file names, scenario and key
// scripts, package sources). Strict: a stray or missing continuation byte, an overlong form, an encoded
// surrogate or a value beyond U+10FFFF is not a character.
namespace tovutf8 {

// The character at p, with n > 0 bytes there: its length in bytes and *cp, or 0 when it is not well-formed.
inline int Decode(const unsigned char* p, size_t n, unsigned* cp) {
    const unsigned c = p[0];
    int more;
    unsigned v;
    if (c < 0x80) {
        *cp = c;
        return 1;
    } else if (c >= 0xC2 && c <= 0xDF) {
        v = c & 0x1F;
        more = 1;
    } else if (c >= 0xE0 && c <= 0xEF) {
        v = c & 0x0F;
        more = 2;
    } else if (c >= 0xF0 && c <= 0xF4) {
        v = c & 0x07;
        more = 3;
    } else {
        return 0;
    }
    if (n - 1 < (size_t)more) return 0;
    for (int k = 1; k <= more; ++k) {
        if ((p[k] & 0xC0) != 0x80) return 0;
        v = v << 6 | (p[k] & 0x3F);
    }
    if ((more == 2 && v < 0x800) || (more == 3 && v < 0x10000) || v > 0x10FFFF ||
        (v >= 0xD800 && v <= 0xDFFF))
        return 0;
    *cp = v;
    return 1 + more;
}

// Where Decode failed, the bytes a lenient reader passes over as one replaced character: the lead byte and
// the continuation bytes after it that its form announces.
inline int IllFormedLength(const unsigned char* p, size_t n) {
    const unsigned c = p[0];
    const int more = c >= 0xF0 && c < 0xF8 ? 3 : c >= 0xE0 && c < 0xF0 ? 2 : c >= 0xC0 && c < 0xE0 ? 1 : 0;
    int len = 1;
    while (len <= more && (size_t)len < n && (p[len] & 0xC0) == 0x80)
        ++len;
    return len;
}

// A character as UTF-16: one unit, or a surrogate pair for values above U+FFFF; the unit count.
inline int ToUtf16(unsigned cp, unsigned short* units) {
    if (cp < 0x10000) {
        units[0] = (unsigned short)cp;
        return 1;
    }
    cp -= 0x10000;
    units[0] = (unsigned short)(0xD800 + (cp >> 10));
    units[1] = (unsigned short)(0xDC00 + (cp & 0x3FF));
    return 2;
}

} // namespace tovutf8
