/*
 * Makes a zeroed chip pile, or null when memory is short.
 */
#include "chippile.h"

#include <new>

ChipPile* ChipPile::Create() {
    ChipPile* pile = new (std::nothrow) ChipPile;
    if (pile) pile->Clear();
    return pile;
}
