#pragma once
#include "tovstring.h"

// One line of the lobby's information log.
struct InfoLine {
    enum { kNotice = 4 }; // kinds 1..3 are the chat kinds of the line's message

    InfoLine() : kind(0), param(0) {}
    int kind;
    int param; // kept with the line; the drawing does not use it
    TOVString text;
};
