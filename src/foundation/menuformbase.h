#pragma once
#include "formbase.h"
#include "menupaneobserver.h"

class DUVUCMenuItem;
class DUVUCMenuPane;
class SoftKeysOwner;

// What the scenes' command menus share: the menu pane with its select and back keys, the items shown or
// hidden by id, and the scene's soft keys back when the menu goes. Each menu builds its own items and keeps
// its own scene interface.
class MenuFormBase : public FormBase, public MenuPaneObserver {
public:
    void Free() override;
    // Watches the pane and the two keys; the menu then builds its items.
    int InitForm() override;
    int OnMenuEvent(int) override { return 0; }

    DUVUCMenuPane* menuPane; // NULL when the package lacks it
    DUVUCNode* selectKey;
    DUVUCNode* backKey;

protected:
    MenuFormBase(DUVUWSEngine* engine, DUVUWSFrame* frame, int paneId, int selectId, int backId,
                 int setBaseWord);
    ~MenuFormBase() override {}

    virtual SoftKeysOwner* SoftKeys() = 0; // the scene that opened the menu; NULL until it is given

    DUVUCMenuItem* Item(int id); // NULL without the pane or the item
    void ShowItem(int id, int on);
    // Closes an open sub-menu with the form.
    void CloseMenu(int ms);

private:
    int paneId;
    int selectId;
    int backId;
};
