#pragma once
#include "tovapi.h"

// Zero-terminated UTF-16 texts.
class TOV_API TOVTextUtil {
public:
    // Decimal text to a number: leading blanks, an optional sign, then digits; stops at the first other unit.
    // A text without digits gives 0. Atoi holds values beyond the int32 range at its limits; Atou wraps as the
    // 32-bit arithmetic does.
    static int Atoi(const unsigned short* text);
    static unsigned int Atou(const unsigned short* text);
    static int Strlen(const unsigned short* text);
    static unsigned short* Strcpy(unsigned short* to, const unsigned short* from);
    // Copies n units: a shorter text is padded with zeros up to n, a longer one is cut without a terminator.
    static unsigned short* Strncpy(unsigned short* to, const unsigned short* from, int n);
    static int Strcmp(const unsigned short* a, const unsigned short* b);
    static const unsigned short* Strstr(const unsigned short* text, const unsigned short* part);
};
