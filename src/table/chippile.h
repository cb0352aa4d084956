#pragma once

// One pile of chips in front of a seat: where it stands and which chip it shows (0 none, 2, 5 or 10). Each
// seat record owns four; the scene sets them when bets arrive and the bets-to-pot flight moves and clears
// them. A plain record: its owner deletes it.
struct ChipPile {
    enum { kNone = 0 };
    static ChipPile* Create();
    void Clear() { x = y = kind = 0; }

    int x;
    int y;
    int kind;
};
