// Decimal text as the platform reads it and writes it back: Atoi holds at the int32 limits, Atou wraps, and
// a number written by TOVString reads back as itself.
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "fuzzcheck.h"
#include "tovstring.h"
#include "tovtextutil.h"

using fuzz::Check;

namespace {

// What Atoi and Atou must give, worked out the long way.
void Reference(const unsigned short* p, long long* saturated, unsigned int* wrapped) {
    while (*p == ' ' || *p == '\t' || *p == '\r' || *p == '\n')
        ++p;
    bool negative = false;
    if (*p == '-' || *p == '+') negative = *p++ == '-';
    long long magnitude = 0;
    unsigned int low = 0;
    for (; *p >= '0' && *p <= '9'; ++p) {
        magnitude = magnitude * 10 + (*p - '0');
        if (magnitude > 1ll << 40) magnitude = 1ll << 40;
        low = low * 10u + (unsigned)(*p - '0');
    }
    long long v = negative ? -magnitude : magnitude;
    *saturated = v < INT_MIN ? INT_MIN : v > INT_MAX ? INT_MAX : v;
    *wrapped = negative ? 0u - low : low;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > 4096) return 0;
    // Bytes as units, so digits, signs, blanks and anything else all come up often.
    std::vector<unsigned short> text(data, data + size);
    text.push_back(0);
    long long saturated;
    unsigned int wrapped;
    Reference(text.data(), &saturated, &wrapped);
    const int i = TOVTextUtil::Atoi(text.data());
    Check(i == saturated);
    Check(TOVTextUtil::Atou(text.data()) == wrapped);
    // Written back, the number reads as itself.
    const TOVString written(i, 1);
    Check(TOVTextUtil::Atoi(written.Text()) == i);
    const TOVString unsignedText(wrapped, 1);
    Check(TOVTextUtil::Atou(unsignedText.Text()) == wrapped);
    return 0;
}
