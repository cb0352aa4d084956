#pragma once
#include "duvucwin.h"

class DUVUCMenuItem;
class MenuPaneObserver;

// A vertical menu: its children are items, laid out by CommitMenu one line each (the hidden ones take no
// line). A menu higher than the screen shows the lines that fit and scrolls with its current item. Up and
// down move the current item, select (or right) opens an item's sub-menu or chooses the item, left closes a
// sub-menu. A choice is reported to the nearest pane observer (OnMenuItemChosen) and to the scene
// (OnCommand(item, 1, 0)); a disabled or hidden item is never chosen.
class TOV_API DUVUCMenuPane : public DUVUCWin {
public:
    enum { kDefaultLineHeight = 16 };
    static DUVUCMenuPane* Create(DUVUWSEngine* engine);
    ~DUVUCMenuPane() override {}

    DUVUCMenuItem* FindMenuItem(int id); // in this pane and its sub-menus; NULL when missing
    DUVUCMenuItem* AppendMenuItem(int id, const TOVString& caption);
    int SetCurItem(int index, int); // index among the shown items
    int SetCurItem(DUVUCMenuItem* item, int);
    DUVUCMenuItem* GetCurItem() { return cur; }
    int CommitMenu();
    int SelectCurItem(); // as select in the innermost open pane
    int CloseSubMenu();
    DUVUCMenuPane* GetOpenSubMenu() { return openSub; }
    DUVUCMenuPane* GetActivePane(); // the innermost open pane

    using DUVUCNode::SetObserver;
    void SetObserver(MenuPaneObserver* o) { menuObserver = o; }

    void Draw() override;
    int OnKey(int code) override;
    void ApplyDef(const DUVUWSFrame::NodeDef& def) override;
    void Free() override;

    // Used by the items.
    void PointAt(DUVUCMenuItem* item);
    int IsCurrent(DUVUCMenuItem* item) const { return item == cur; }
    int GetScrollTop() const { return scrollTop; }

    MenuPaneObserver* menuObserver;

protected:
    explicit DUVUCMenuPane(DUVUWSEngine* engine);
    void DrawPane();
    void Choose(DUVUCMenuItem* item);
    void OpenSub(DUVUCMenuItem* item);
    void MoveCur(int step);
    MenuPaneObserver* NearestObserver();
    int LineHeight() const { return extra[0] > 0 && extra[0] <= 255 ? extra[0] : kDefaultLineHeight; }
    int ContentHeight(); // every shown item, one line each
    int RoomBelowTop();  // from the pane's top to the bottom of the screen
    int RestOffsetY();   // how far the pane's form is from where it comes to rest
    void Layout();       // the shown items for the scroll position; the pane as high as it shows
    void ScrollToCurrent();
    void DrawScrollMarks();

    DUVUCMenuItem* cur;
    DUVUCMenuPane* openSub;
    int scrollTop;  // height of the lines above the view
    int viewHeight; // 0: every line shows; else the height shown, in whole lines
};
