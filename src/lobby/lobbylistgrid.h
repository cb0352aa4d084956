#pragma once
#include "tovgrid.h"

class DUVUWSEngine;

// What the lobby's two list grids share over the base grid: the lobby's UI package that their icons come
// from, and the row that was selected at the lobby's last active tick.
class LobbyListGrid : public TOVGrid {
public:
    void SetImageSource(DUVUWSEngine* source); // NULL allowed

    int previousRow;           // the selection at the lobby's last active tick
    DUVUWSEngine* imageSource; // one reference held

protected:
    // The grid arguments go to the base grid unchanged.
    LobbyListGrid(TOVControl* parent, TOVCanvas* canvas, int id, const TOVPoint& pos, const TOVPoint& size,
                  TOVFont* normal, TOVFont* selected, TOVFont* dimmed, int colNum, int lineNum,
                  int customColNum, int loopType);
    // A grid just made, given its image source; NULL stays NULL.
    template <class Grid> static Grid* WithImageSource(Grid* grid, DUVUWSEngine* source) {
        if (grid) grid->SetImageSource(source);
        return grid;
    }
    // Drops the image source, then frees the base grid: a subclass frees its rows' records first.
    void Free() override;
    void Releasei() override;
    ~LobbyListGrid() override;
};
