#pragma once
#include "tovstring.h"
#include "userkey.h"

// What a table form reads of one display seat (0 is the own user). A seat is taken while key.word0 is
// non-zero.
struct TableSeatView {
    UserKey key;
    TOVString name;
    int level = 0;
    int chips = 0;
    TOVString avatarPath;
};
