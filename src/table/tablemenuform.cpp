/*
 * Builds the in-game menu from the state of the table and the app data, then carries out what the
 * player picks in it. InitForm calls BuildMenu, which hides the conditional items, shows the ones
 * that apply and commits the result; after that Update changes only the visibility of the talk
 * item. The back key and a chosen item both close the form, and the table is then told to slide
 * its soft keys back in.
 */
#include "tablemenuform.h"

#include <new>

#include "appdata.h"
#include "duvucmenuitem.h"
#include "duvucmenupane.h"
#include "friendsstore.h"

TableMenuForm* TableMenuForm::Create(DUVUWSEngine* engine, DUVUWSFrame* frame, AppData* app, Table* table) {
    return new (std::nothrow) TableMenuForm(engine, frame, app, table);
}

// The only table form that leaves the library's base word.
TableMenuForm::TableMenuForm(DUVUWSEngine* engine, DUVUWSFrame* frame, AppData* app, Table* table)
    : MenuFormBase(engine, frame, kMenuPane, kSelectKey, kBackKey, 0), appData(app), table(table) {}

int TableMenuForm::InitForm() {
    MenuFormBase::InitForm();
    BuildMenu();
    return 0;
}

// Turns the grid's selection into a menu item. Selection 1 gives kRaise under call labels (column
// 0) and kBet under check labels (column 1). A selection of -1, or a turn that is not the own one,
// gives 0, which BuildMenu takes as no action to offer.
int TableMenuForm::ActionItem() {
    if (!table || !table->IsOwnTurn()) return 0;
    // By the grid's item: the menu's item under call and raise labels, then under check and bet labels.
    static const int kItems[][2] = {{kCall, kCheck}, {kRaise, kBet}, {kFold, kFold}};
    const int labels = table->HasCheckLabels() == 1;
    const int index = table->GetActionIndex();
    return index >= 0 && index < 3 ? kItems[index][labels] : 0;
}

void TableMenuForm::ShowFriendItems() {
    if (!table) return;
    for (int seat = 1; seat <= 3; ++seat) {
        TableSeatView s;
        if (!table->GetSeat(seat, &s) || s.key.word0 == 0) continue;
        // Friends need no hiding here, because BuildMenu has already hidden all three add-friend
        // items. Without app data nobody counts as a friend, so every taken seat is offered.
        if (appData && appData->IsFriend(s.key.word0, s.key.word1)) continue;
        if (DUVUCMenuItem* item = Item(kAddFriendBase + seat)) {
            item->SetVisible(1);
            item->SetText(s.name);
        }
    }
}

void TableMenuForm::BuildMenu() {
    if (!menuPane) return;
    // Everything conditional is hidden first, so the steps below only ever have to show items.
    // kAlways is left out because it is offered in every case.
    static const int kHidden[] = {kCheck, kCall, kBet, kRaise, kFold, kTalk, kFriends,
                                  kAddFriendBase + 1, kAddFriendBase + 2, kAddFriendBase + 3};
    for (int id : kHidden)
        ShowItem(id, 0);
    ShowFriendItems();
    DUVUCMenuItem* current = nullptr;
    // Each step makes its item current only when an earlier one has not.
    auto offer = [&](int id) {
        DUVUCMenuItem* item = Item(id);
        if (!item) return;
        item->SetVisible(1);
        if (!current) {
            current = item;
            menuPane->SetCurItem(item, 1);
        }
    };
    // The order of these offers decides the initial selection. In the own turn with a grid action
    // selected, that action becomes current; otherwise kTalk does if it is offered, and failing
    // that kAlways.
    if (int action = ActionItem()) offer(action);
    if (appData && appData->chipsRequired && appData->poc == 1) offer(kTalk);
    offer(kAlways);
    // This item does not go through offer, so it is never preselected, and without a friends store
    // it stays visible but disabled.
    if (DUVUCMenuItem* friends = Item(kFriends)) {
        friends->SetVisible(1);
        friends->SetEnabled(appData && appData->friendsStore ? 1 : 0);
    }
    menuPane->CommitMenu();
}

int TableMenuForm::OnNodeEvent(int nodeId, int event, int) {
    if (event != 1) return 1;
    if (nodeId == kBackKey) {
        if (menuPane) menuPane->CloseSubMenu();
        if (table) table->SlideInSoftKeys();
        CloseForm(kCloseMs);
    } else if (nodeId == kSelectKey) {
        if (menuPane) menuPane->SelectCurItem();
        if (table) table->SlideInSoftKeys();
    }
    return 1;
}

int TableMenuForm::OnMenuItemChosen(int itemId) {
    // Item 2032 gives seat 2, while kCheck (2004) gives -26 and adds nobody. The seat is read
    // again at this moment, so one that has emptied since the menu opened adds nothing.
    const int seat = itemId - kAddFriendBase;
    TableSeatView s;
    if (seat >= 1 && seat <= 3 && appData && table && table->GetSeat(seat, &s) && s.key.word0 != 0)
        appData->AddFriend(s.key.word0, s.key.word1);
    CloseMenu(kCloseMs);
    if (table) table->SlideInSoftKeys();
    return 0;
}

int TableMenuForm::Update() {
    FormBase::Update();
    // Push-to-talk may be switched while the menu is open; the menu is not committed again.
    if (GetState() == StateShown && appData && appData->chipsRequired) {
        // A poc value other than 0 or 1 leaves the item as it is.
        if (appData->poc == 0) ShowItem(kTalk, 0);
        else if (appData->poc == 1) ShowItem(kTalk, 1);
    }
    return 0;
}
