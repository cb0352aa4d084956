/*
 * Holds one counted reference to the image source a list grid draws from, and drops it before the
 * base grid is freed.
 */
#include "lobbylistgrid.h"

#include "duvuwsengine.h"

LobbyListGrid::LobbyListGrid(TOVControl* parent, TOVCanvas* canvas, int id, const TOVPoint& pos,
                             const TOVPoint& size, TOVFont* normal, TOVFont* selected, TOVFont* dimmed,
                             int colNum, int lineNum, int customColNum, int loopType)
    : TOVGrid(parent, canvas, id, pos, size, normal, selected, dimmed, colNum, lineNum, customColNum,
              loopType),
      previousRow(-1), imageSource(nullptr) {}

LobbyListGrid::~LobbyListGrid() {}

void LobbyListGrid::Free() {
    SetImageSource(nullptr);
    TOVGrid::Free();
}

void LobbyListGrid::Releasei() {
    delete this;
}

void LobbyListGrid::SetImageSource(DUVUWSEngine* source) {
    // Hold runs before Drop, so that setting the source already held cannot give up its last
    // reference.
    Hold(source);
    Drop(imageSource);
    imageSource = source;
}
