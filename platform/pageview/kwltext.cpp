/*
 * Converts between plain text and the markup's entities and reads colour numbers. Escape and
 * Unescape both copy the stretches between replacements in one go and return the given text when
 * there is nothing to replace. The parser decodes with Unescape after it has cut the markup, so
 * decoded characters are not taken for tags.
 */
#include "kwltext.h"

namespace {
bool StartsAt(const unsigned short* t, int len, int at, const char* word) {
    // The length is checked before each unit, so an entity cut off by the end of the text does not
    // match.
    for (int i = 0; word[i]; ++i)
        if (at + i >= len || t[at + i] != (unsigned short)word[i]) return false;
    return true;
}

// The value of a decimal digit, or with hex also of a hexadecimal one; -1 for any other unit.
int DigitValue(unsigned int c, bool hex) {
    if (c >= '0' && c <= '9') return (int)(c - '0');
    if (hex && c >= 'a' && c <= 'f') return (int)(c - 'a' + 10);
    if (hex && c >= 'A' && c <= 'F') return (int)(c - 'A' + 10);
    return -1;
}
} // namespace

TOVString KWLText::Escape(const TOVString& text) {
    const unsigned short* t = text.Text();
    int len = text.GetLength();
    // A first look for special characters avoids building a new string for the common plain text.
    bool any = false;
    for (int i = 0; i < len && !any; ++i)
        any = t[i] == '&' || t[i] == '<' || t[i] == '>' || t[i] == '"';
    if (!any) return text;
    TOVString out;
    int start = 0;
    for (int i = 0; i < len; ++i) {
        const char16_t* rep = nullptr;
        switch (t[i]) {
        case '&':
            rep = u"&amp;";
            break;
        case '<':
            rep = u"&lt;";
            break;
        case '>':
            rep = u"&gt;";
            break;
        case '"':
            rep = u"&quot;";
            break;
        default:
            continue;
        }
        out += text.Mid(start, i - start);
        out += rep;
        start = i + 1;
    }
    out += text.Mid(start, len - start);
    return out;
}

// One pass, and what was decoded is not looked at again: "&amp;lt;" gives "&lt;" and not "<".
TOVString KWLText::Unescape(const TOVString& text) {
    const unsigned short* t = text.Text();
    int len = text.GetLength();
    TOVString out;
    int start = 0;
    for (int i = 0; i < len; ++i) {
        if (t[i] != '&') continue;
        unsigned int ch = 0;
        int used = 0;
        if (StartsAt(t, len, i, "&amp;"))
            ch = '&', used = 5;
        else if (StartsAt(t, len, i, "&lt;"))
            ch = '<', used = 4;
        else if (StartsAt(t, len, i, "&gt;"))
            ch = '>', used = 4;
        else if (StartsAt(t, len, i, "&quot;"))
            ch = '"', used = 6;
        else if (StartsAt(t, len, i, "&apos;"))
            ch = '\'', used = 6;
        else if (StartsAt(t, len, i, "&nbsp;"))
            ch = 0xA0, used = 6;
        else if (StartsAt(t, len, i, "&#")) {
            int j = i + 2;
            bool hex = j < len && (t[j] == 'x' || t[j] == 'X');
            if (hex) ++j;
            unsigned int v = 0;
            int digits = 0;
            // Six digits cannot overflow v, even in hexadecimal. A longer number fails below,
            // because the next unit is then not ";". "&#x41;" gives 65 with six units used.
            for (; j < len && digits < 6; ++j, ++digits) {
                const int d = DigitValue(t[j], hex);
                if (d < 0) break;
                v = v * (hex ? 16 : 10) + (unsigned int)d;
            }
            // Only a whole entity of a unit that can stand in a text.
            if (digits > 0 && j < len && t[j] == ';' && v >= 0x20 && v <= 0xFFFF &&
                (v < 0xD800 || v > 0xDFFF)) {
                ch = v;
                used = j + 1 - i;
            }
        }
        if (!used) continue;
        out += text.Mid(start, i - start);
        unsigned short unit[2] = {(unsigned short)ch, 0};
        out += unit;
        start = i + used;
        // The loop adds one, so the next unit looked at is the first after the entity.
        i = start - 1;
    }
    // Any replacement moves start past 0, so 0 means that nothing was decoded.
    if (start == 0) return text;
    out += text.Mid(start, len - start);
    return out;
}

// "16777088" and "0xFFFF80" give the same colour, and "#" also starts a hexadecimal number. Spaces
// around it are allowed; "12px", "FF" without a prefix and an empty text give -1.
long KWLText::ParseColour(const TOVString& text) {
    const unsigned short* t = text.Text();
    int len = text.GetLength();
    int i = 0;
    while (i < len && t[i] == ' ')
        ++i;
    bool hex = false;
    if (i + 1 < len && t[i] == '0' && (t[i + 1] == 'x' || t[i + 1] == 'X'))
        hex = true, i += 2;
    else if (i < len && t[i] == '#')
        hex = true, i += 1;
    long v = 0;
    int digits = 0;
    for (; i < len; ++i, ++digits) {
        const int d = DigitValue(t[i], hex);
        if (d < 0) break;
        v = v * (hex ? 16 : 10) + (long)d;
        // Checked after each digit, so a long number is refused before v can overflow.
        if (v > 0xFFFFFF) return -1;
    }
    while (i < len && t[i] == ' ')
        ++i;
    return digits > 0 && i == len ? v : -1;
}
