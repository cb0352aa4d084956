#pragma once
#include "tovstring.h"

// Small text helpers of the toolbox that nothing in the module calls today.

// Decodes the two-unit sequences backslash-n, backslash-t and backslash-backslash into line feed, tab and
// backslash, in three passes in that order; each pass restarts from the beginning, so a run of backslashes
// collapses to one.
void UnescapeText(TOVString& text);

// Appends the strings of a binary string-table file to list: an int32 count, then per entry an int32 unit
// count n and n UTF-16 units that end with a zero unit. Each entry is unescaped. 0, or -1 when the file
// cannot be opened. A damaged file gives the entries read up to its end; an entry is cut to what the work
// buffer holds.
int LoadStringTable(TOVStrings& list, const TOVString& path);

// 8-bit channels to RGB565 (white gives 0xF7DE).
unsigned short PackRgb565(int r, int g, int b);
