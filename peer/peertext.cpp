#include "peertext.h"

#include <cstdio>

int PeerText::Utf8ToUtf16(const std::string& utf8, std::u16string* out) {
    out->clear();
    size_t i = 0, n = utf8.size();
    while (i < n) {
        unsigned char c = (unsigned char)utf8[i];
        unsigned int cp;
        int more;
        if (c < 0x80) {
            cp = c;
            more = 0;
        } else if (c >= 0xC2 && c <= 0xDF) {
            cp = c & 0x1F;
            more = 1;
        } else if (c >= 0xE0 && c <= 0xEF) {
            cp = c & 0x0F;
            more = 2;
        } else if (c >= 0xF0 && c <= 0xF4) {
            cp = c & 0x07;
            more = 3;
        } else {
            return 0;
        }
        if (n - i - 1 < (size_t)more) return 0;
        for (int k = 1; k <= more; ++k) {
            unsigned char d = (unsigned char)utf8[i + k];
            if ((d & 0xC0) != 0x80) return 0;
            cp = cp << 6 | (d & 0x3F);
        }
        // Overlong forms, surrogates and values beyond U+10FFFF are not UTF-8.
        if ((more == 2 && cp < 0x800) || (more == 3 && cp < 0x10000) || cp > 0x10FFFF ||
            (cp >= 0xD800 && cp <= 0xDFFF))
            return 0;
        if (cp >= 0x10000) {
            cp -= 0x10000;
            out->push_back((char16_t)(0xD800 + (cp >> 10)));
            out->push_back((char16_t)(0xDC00 + (cp & 0x3FF)));
        } else {
            out->push_back((char16_t)cp);
        }
        i += 1 + more;
    }
    return 1;
}

namespace {
void AppendUtf8(std::string& s, unsigned int cp) {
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
            AppendUtf8(s, 0x10000 + ((u - 0xD800) << 10) + (units[i + 1] - 0xDC00));
            ++i;
        } else if (u < 0x20 || u == 0x7F || (u >= 0xD800 && u <= 0xDFFF)) {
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
