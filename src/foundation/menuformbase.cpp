/*
 * Ties a command menu to its pane and two keys, which InitForm looks up by the constructor's ids.
 * Until then the pane is NULL, so Item finds nothing and CloseMenu closes just the form.
 */
#include "menuformbase.h"

#include "duvucmenuitem.h"
#include "duvucmenupane.h"
#include "softkeysowner.h"

MenuFormBase::MenuFormBase(DUVUWSEngine* engine, DUVUWSFrame* frame, int paneId_, int selectId_, int backId_,
                           int setBaseWord)
    : FormBase(engine, frame, setBaseWord), menuPane(nullptr), selectKey(nullptr), backKey(nullptr),
      paneId(paneId_), selectId(selectId_), backId(backId_) {}

void MenuFormBase::Free() {
    // Done here and not in the destructor, where a derived class's SoftKeys could no longer be
    // reached.
    if (SoftKeysOwner* owner = SoftKeys()) owner->SlideInSoftKeys();
    FormBase::Free();
}

int MenuFormBase::InitForm() {
    menuPane = WatchMenuPane(paneId, this);
    selectKey = Watch(selectId);
    backKey = Watch(backId);
    return 0;
}

DUVUCMenuItem* MenuFormBase::Item(int id) {
    return menuPane ? menuPane->FindMenuItem(id) : nullptr;
}

void MenuFormBase::ShowItem(int id, int on) {
    if (DUVUCMenuItem* item = Item(id)) item->SetVisible(on);
}

void MenuFormBase::CloseMenu(int ms) {
    if (menuPane) menuPane->CloseSubMenu();
    CloseForm(ms);
}
