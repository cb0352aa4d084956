/*
 * Converts between UTF-8 text and UTF-16 units and prints units, bytes and codes in readable form.
 * Quote writes the escapes that the scenario parser reads, so a printed string can go back into a
 * scenario.
 */
#include "peertext.h"

#include <cstdio>

#include "tovutf8.h"

int PeerText::Utf8ToUtf16(const std::string& utf8, std::u16string* out) {
    out->clear();
    const unsigned char* p = reinterpret_cast<const unsigned char*>(utf8.data());
    for (size_t i = 0, n = utf8.size(); i < n;) {
        unsigned int cp;
        const int used = tovutf8::Decode(p + i, n - i, &cp);
        // out keeps what was converted before the bad byte, so a caller must look at the result
        // before using it.
        if (!used) return 0;
        unsigned short units[2];
        const int k = tovutf8::ToUtf16(cp, units);
        out->append(units, units + k);
        i += (size_t)used;
    }
    return 1;
}

namespace {
void AppendUtf8(std::string& s, unsigned int cp) {
    // The lead byte marks the length and each further byte carries six bits: 0x20AC becomes E2 82
    // AC.
    if (cp < 0x80) {
        s += (char)cp;
    } else if (cp < 0x800) {
        s += (char)(0xC0 | cp >> 6);
        s += (char)(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        s += (char)(0xE0 | cp >> 12);
        s += (char)(0x80 | (cp >> 6 & 0x3F));
        s += (char)(0x80 | (cp & 0x3F));
    } else {
        s += (char)(0xF0 | cp >> 18);
        s += (char)(0x80 | (cp >> 12 & 0x3F));
        s += (char)(0x80 | (cp >> 6 & 0x3F));
        s += (char)(0x80 | (cp & 0x3F));
    }
}
} // namespace

std::string PeerText::Quote(const std::u16string& units) {
    std::string s = "\"";
    for (size_t i = 0; i < units.size(); ++i) {
        unsigned int u = units[i];
        char esc[8];
        if (u == '"' || u == '\\') {
            s += '\\';
            s += (char)u;
        } else if (u == '\n') {
            s += "\\n";
        } else if (u == '\t') {
            s += "\\t";
        } else if (u == '\r') {
            s += "\\r";
        } else if (u >= 0xD800 && u <= 0xDBFF && i + 1 < units.size() && units[i + 1] >= 0xDC00 &&
                   units[i + 1] <= 0xDFFF) {
            // A high and a low surrogate make one character: D83D DE00 gives 0x10000 + (0x3D <<
            // 10) + 0x200 = 0x1F600. The low one is then skipped.
            AppendUtf8(s, 0x10000 + ((u - 0xD800) << 10) + (units[i + 1] - 0xDC00));
            ++i;
        } else if (u < 0x20 || u == 0x7F || (u >= 0xD800 && u <= 0xDFFF)) {
            // A surrogate without its partner has no valid UTF-8 form, so it is escaped like a
            // control character. The six characters and the NUL fit into esc.
            std::snprintf(esc, sizeof esc, "\\u%04X", u);
            s += esc;
        } else {
            AppendUtf8(s, u);
        }
    }
    s += '"';
    return s;
}

std::string PeerText::Hex(const unsigned char* data, int n, int maxBytes) {
    static const char digits[] = "0123456789ABCDEF";
    std::string s;
    // With maxBytes 2, the bytes 01 02 03 04 05 print as "0102..(+3 bytes)".
    int shown = n < maxBytes ? n : maxBytes;
    for (int i = 0; i < shown; ++i) {
        s += digits[data[i] >> 4];
        s += digits[data[i] & 15];
    }
    if (shown < n) s += "..(+" + std::to_string(n - shown) + " bytes)";
    return s;
}

std::string PeerText::Code(unsigned int code) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "0x%08X", code);
    return buf;
}
