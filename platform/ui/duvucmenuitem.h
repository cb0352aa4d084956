#pragma once
#include "duvucwin.h"

class DUVUCMenuPane;

// An item of a menu pane. An item may own a sub-menu: a menu pane as its child, shown while open.
class TOV_API DUVUCMenuItem : public DUVUCWin {
public:
    static DUVUCMenuItem* Create(DUVUWSEngine* engine, int id, const TOVString& caption);
    ~DUVUCMenuItem() override {}

    void Draw() override; // the item only: its pane draws an open sub-menu over every item
    void Paint() override;
    int OnPointerDown(const TOVPoint& screen) override;

    DUVUCMenuPane* GetSubMenu(); // NULL when the item has none
    DUVUCMenuPane* GetPane();    // the pane it belongs to
    int IsSelectable() { return visible && enabled; }

protected:
    explicit DUVUCMenuItem(DUVUWSEngine* engine) : DUVUCWin(engine, KindMenuItem) {}
};
