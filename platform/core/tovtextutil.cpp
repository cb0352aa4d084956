/*
 * Handles zero-terminated arrays of 16-bit units: reading numbers, measuring, copying, comparing
 * and searching. Both number readers skip blanks and one sign, then pass their pointer by
 * reference to a digit loop that moves it to the first unit that is no digit. The two copying
 * functions use their pointers untested, while the others accept null.
 */
#include "tovtextutil.h"

namespace {
bool IsBlank(unsigned short u) { return u == ' ' || u == '\t' || u == '\r' || u == '\n'; }

// Digits after blanks and sign, in 32-bit arithmetic that wraps on overflow.
unsigned int ParseDigits(const unsigned short*& p) {
    unsigned int v = 0;
    while (*p >= '0' && *p <= '9') {
        v = v * 10u + (unsigned)(*p - '0');
        ++p;
    }
    return v;
}

// The magnitude of the digits, held at limit once it gets there.
unsigned long long ParseDigitsUpTo(const unsigned short*& p, unsigned long long limit) {
    unsigned long long v = 0;
    while (*p >= '0' && *p <= '9') {
        v = v * 10u + (unsigned)(*p - '0');
        // Clamping after each digit keeps the next v * 10 + 9 far inside 64 bits, however long the
        // text is.
        if (v > limit) v = limit;
        ++p;
    }
    return v;
}
} // namespace

int TOVTextUtil::Atoi(const unsigned short* text) {
    if (!text) return 0;
    while (IsBlank(*text)) ++text;
    bool negative = false;
    if (*text == '-' || *text == '+') negative = (*text++ == '-');
    // Saturates at the int32 limits: a number out of range never wraps into another one.
    const unsigned long long v = ParseDigitsUpTo(text, negative ? 2147483648ull : 2147483647ull);
    // The negation is done in 64 bits because 2147483648 does not fit a positive int;
    // "-2147483648" thus gives exactly the lowest int.
    return negative ? (int)(-(long long)v) : (int)v;
}

unsigned int TOVTextUtil::Atou(const unsigned short* text) {
    if (!text) return 0;
    while (IsBlank(*text)) ++text;
    bool negative = false;
    if (*text == '-' || *text == '+') negative = (*text++ == '-');
    unsigned int v = ParseDigits(text);
    // Unsigned negation wraps modulo 2^32, so "-1" gives 4294967295.
    return negative ? 0u - v : v;
}

int TOVTextUtil::Strlen(const unsigned short* text) {
    if (!text) return 0;
    int n = 0;
    while (text[n]) ++n;
    return n;
}

unsigned short* TOVTextUtil::Strcpy(unsigned short* to, const unsigned short* from) {
    int i = 0;
    // The test follows the copy, so the terminator is copied too and to needs Strlen(from) + 1
    // units.
    do {
        to[i] = from[i];
    } while (from[i++]);
    return to;
}

unsigned short* TOVTextUtil::Strncpy(unsigned short* to, const unsigned short* from, int n) {
    int i = 0;
    for (; i < n && from[i]; ++i) to[i] = from[i];
    for (; i < n; ++i) to[i] = 0;
    return to;
}

int TOVTextUtil::Strcmp(const unsigned short* a, const unsigned short* b) {
    static const unsigned short empty = 0;
    // A null text compares as an empty one, so null and "" are equal.
    if (!a) a = &empty;
    if (!b) b = &empty;
    while (*a && *a == *b) {
        ++a;
        ++b;
    }
    return (int)*a - (int)*b;
}

const unsigned short* TOVTextUtil::Strstr(const unsigned short* text, const unsigned short* part) {
    if (!text || !part) return nullptr;
    if (!*part) return text;
    for (; *text; ++text) {
        // The terminator of text differs from every nonzero unit of part, so the inner loop cannot
        // run past the end.
        int i = 0;
        while (part[i] && text[i] == part[i]) ++i;
        if (!part[i]) return text;
    }
    return nullptr;
}
