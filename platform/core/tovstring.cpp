/*
 * Makes strings from numbers, templates, streams and UTF-8, and writes them back to streams and
 * UTF-8. Format and FromAsciiFile build the new text in a separate string before it replaces this
 * one. Code that fills units directly also writes the terminator, so it asks AddSpace for one unit
 * more than the text needs.
 */
#include "tovstring.h"

#include "tovstream.h"
#include "tovutf8.h"

namespace {
const unsigned short kPlaceholder[] = {'%', 's', 0};

TOVString Decimal(unsigned int magnitude, bool negative) {
    // Ten digits, a sign and the terminator fill 12 units; digits are laid down from the end.
    unsigned short buf[12];
    int i = 11;
    buf[i] = 0;
    do {
        buf[--i] = (unsigned short)('0' + magnitude % 10u);
        magnitude /= 10u;
    } while (magnitude);
    if (negative) buf[--i] = '-';
    return TOVString(buf + i);
}
} // namespace

TOVString::TOVString(int value, int) {
    // Negating in unsigned arithmetic also works for the smallest int, giving 2147483648.
    unsigned int magnitude = value < 0 ? 0u - (unsigned int)value : (unsigned int)value;
    *this = Decimal(magnitude, value < 0);
}

TOVString::TOVString(unsigned int value, int) {
    *this = Decimal(value, false);
}

TOVString& TOVString::operator*=(const Unit* name) {
    int len = GetLength();
    // "maps" and "a" give "maps\a"; an empty left side gets no separator, so a relative name stays
    // relative.
    if (len > 0 && *GetAt(len - 1) != '\\' && *GetAt(len - 1) != '/' && name && *name != '\\') *this += u"\\";
    *this += name;
    return *this;
}

int TOVString::Format(const Unit* templ, const TOVString& arg) {
    // Kept apart from this string, because templ or arg may point into it.
    TOVString result;
    const Unit* t = templ ? templ : EmptyText();
    const Unit* at = TOVTextUtil::Strstr(t, kPlaceholder);
    if (!at) {
        result = t;
    } else {
        // For "Lv %s!" and "3", 3 units are copied, arg follows, and at + 2 skips the placeholder:
        // "Lv 3!". A "%s" inside arg is not expanded.
        result = TOVString((int)(at - t), t);
        result += arg;
        result += at + 2;
    }
    *this = result;
    return GetLength();
}

TOVString* TOVString::Create(const Unit* text) {
    return new (std::nothrow) TOVString(text);
}

void TOVString::Release() {
    delete this;
}

int TOVString::ToAsciiFile(TOVStream* stream, int) const {
    if (!stream) return -1;
    int n = GetLength();
    if (stream->WriteInt(n) != 0) return -1;
    return stream->Write(Text(), 2, n) == n ? 0 : -1;
}

int TOVString::FromAsciiFile(TOVStream* stream) {
    // Emptied first, so every failure below leaves an empty string.
    FreeData();
    if (!stream) return -1;
    int n = stream->ReadInt();
    if (stream->Failed()) return -1;
    // A count beyond what the stream still holds is damage: read nothing more.
    if (n < 0 || (long long)n * 2 > stream->Remaining()) {
        // With the position at the end, the next read fails instead of taking stray bytes for a
        // count.
        stream->SkipToEnd();
        return -1;
    }
    if (n == 0) return 0;
    TOVString s;
    if (s.AddSpace(n + 1, 2) < 0) return -1;
    if (stream->Read(s.GetAt(0), 2, n) != n) return -1;
    *s.GetAt(n) = 0;
    Swap(s);
    return 0;
}

TOVString TOVString::FromUtf8(const char* text) {
    TOVString out;
    if (!text) return out;
    const unsigned char* p = reinterpret_cast<const unsigned char*>(text);
    // Worst case one unit per byte, plus surrogate pairs that come from four bytes.
    int bytes = 0;
    while (p[bytes])
        ++bytes;
    if (bytes == 0 || out.AddSpace(bytes + 1, 2) < 0) return out;
    int n = 0;
    for (int at = 0; at < bytes;) {
        unsigned int c;
        int used = tovutf8::Decode(p + at, (size_t)(bytes - at), &c);
        if (!used) { // damaged bytes read as one replacement character
            c = 0xFFFD;
            used = tovutf8::IllFormedLength(p + at, (size_t)(bytes - at));
        }
        at += used;
        n += tovutf8::ToUtf16(c, out.GetAt(n));
    }
    *out.GetAt(n) = 0;
    // Cuts the count to the units made: a two-byte character asks for 3 units, but the count
    // becomes 2.
    out.count = n + 1;
    return out;
}

void TOVString::ToUtf8(char* out, int outSize) const {
    if (!out || outSize <= 0) return;
    int o = 0;
    int len = GetLength();
    const Unit* u = Text();
    for (int i = 0; i < len; ++i) {
        unsigned int c = u[i];
        if (c >= 0xD800 && c < 0xDC00 && i + 1 < len && u[i + 1] >= 0xDC00 && u[i + 1] < 0xE000) {
            // The pair D83D DE00 gives 0x1F600; a lone surrogate falls through to the three-byte
            // form.
            c = 0x10000 + ((c - 0xD800) << 10) + (u[i + 1] - 0xDC00);
            ++i;
        }
        char buf[4];
        int k;
        if (c < 0x80) {
            buf[0] = (char)c;
            k = 1;
        } else if (c < 0x800) {
            buf[0] = (char)(0xC0 | (c >> 6));
            buf[1] = (char)(0x80 | (c & 0x3F));
            k = 2;
        } else if (c < 0x10000) {
            buf[0] = (char)(0xE0 | (c >> 12));
            buf[1] = (char)(0x80 | ((c >> 6) & 0x3F));
            buf[2] = (char)(0x80 | (c & 0x3F));
            k = 3;
        } else {
            buf[0] = (char)(0xF0 | (c >> 18));
            buf[1] = (char)(0x80 | ((c >> 12) & 0x3F));
            buf[2] = (char)(0x80 | ((c >> 6) & 0x3F));
            buf[3] = (char)(0x80 | (c & 0x3F));
            k = 4;
        }
        // Stops before a character that would not fit together with the terminator, so none is
        // split. A cut text is therefore at least outSize - 4 bytes long, which is what
        // TOVPath::ToHost tests for.
        if (o + k >= outSize) break;
        for (int j = 0; j < k; ++j)
            out[o++] = buf[j];
    }
    out[o] = 0;
}
