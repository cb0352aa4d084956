/*
 * Builds the lobby's menu by showing or hiding items the package already contains, adds the stored
 * friends to a sub-menu, and closes the form on a key or a choice. InitForm builds from menuMode,
 * so that field and lobby must be set before it runs. Without a lobby, the items that depend on a
 * target user or on friend keys are left out.
 */
#include "lobbymenuform.h"

#include <new>

#include "appdata.h"
#include "duvucmenuitem.h"
#include "duvucmenupane.h"
#include "friendsstore.h"
#include "roomtable.h"
#include "roomuser.h"
#include "tovstring.h"

LobbyMenuForm* LobbyMenuForm::Create(DUVUWSEngine* engine, DUVUWSFrame* frame) {
    return new (std::nothrow) LobbyMenuForm(engine, frame);
}

LobbyMenuForm::LobbyMenuForm(DUVUWSEngine* engine, DUVUWSFrame* frame)
    : MenuFormBase(engine, frame, kMenuPane, kSelectKey, kBackKey, 1), closeKey(nullptr), menuMode(0),
      lobby(nullptr) {}

int LobbyMenuForm::InitForm() {
    MenuFormBase::InitForm();
    closeKey = Watch(kCloseKey);
    BuildMenu(menuMode);
    return 0;
}

int LobbyMenuForm::OnNodeEvent(int nodeId, int event, int) {
    if (event != 1) return 1;
    switch (nodeId) {
    case kSelectKey:
        if (menuPane) menuPane->SelectCurItem();
        break;
    case kBackKey:
        CloseMenu(kKeyCloseMs);
        break;
    case kCloseKey:
        CloseForm(kKeyCloseMs);
        break;
    default:
        break;
    }
    return 1;
}

int LobbyMenuForm::OnMenuItemChosen(int) {
    CloseMenu(kChosenCloseMs);
    return 0;
}

void LobbyMenuForm::ShowCommonItems() {
    AppData* app = lobby ? lobby->GetAppData() : nullptr;
    ShowItem(kCommon2014, 1);
    ShowItem(kSettings, 1);
    ShowItem(kCommon2008, 1);
    if (app && app->chipsRequired) {
        ShowItem(kRankPage, 1);
        ShowItem(kChips2039, 1);
        ShowItem(kNoticePage, app->noticePageUrl.GetLength() > 0);
    }
    ShowItem(kServerPage, app && app->serverPagePath.GetLength() > 0);
}

void LobbyMenuForm::ShowTargetItems() {
    RoomUser* target = lobby ? lobby->GetMenuTarget() : nullptr;
    if (!target) return;
    AppData* app = lobby->GetAppData();
    // Without app data the friendship cannot be checked and the add item is shown; BuildMenu then
    // disables it, because it finds no friends store either.
    if (!app || !app->IsFriend(target->key.word0, target->key.word1)) ShowItem(kAddFriend, 1);
    ShowItem(target->blocked ? kUnblock : kBlock, 1);
}

int LobbyMenuForm::TargetTableReachable() {
    RoomUser* target = lobby ? lobby->GetMenuTarget() : nullptr;
    if (!target) return 0;
    RoomTable* table = lobby->GetTable(target->tableId);
    if (!table || table->GetUserCount() >= RoomTable::kSeats) return 0;
    RoomUser* own = lobby->GetOwnUser();
    // An unknown own user does not rule the table out; a known one does when both table ids are
    // equal, since the player is already there.
    return !own || own->tableId != target->tableId;
}

void LobbyMenuForm::AppendFriendItems() {
    if (!lobby || lobby->GetFriendKeys().GetSize() == 0) return;
    ShowItem(kFriends, 1);
    DUVUCMenuItem* parent = Item(kFriends);
    DUVUCMenuPane* sub = parent ? parent->GetSubMenu() : nullptr;
    if (!sub) return;
    FriendsStore* store = lobby->GetAppData() ? lobby->GetAppData()->friendsStore : nullptr;
    const TOVStrings& keys = lobby->GetFriendKeys();
    // One entry for every key: a key the store cannot fill shows "??".
    FriendEntryHead entry;
    const int n = keys.GetSize();
    for (int i = 0; i < n; ++i) {
        // The entry is reused from key to key, so without this a failed lookup could show the
        // previous friend's name.
        if (!store || store->GetEntry(keys[i], entry) == -1) entry.shownName = u"??";
        sub->AppendMenuItem(kFriendItemBase | i, entry.shownName);
    }
}

int LobbyMenuForm::BuildMenu(int mode) {
    if (!menuPane) return 0;
    if (mode >= 1 && mode <= 12) {
        // Only the pane's direct children are visited; anything deeper keeps its visibility.
        for (DUVUCNode* n = menuPane->GetFirstChild(); n; n = n->GetNext())
            if (n->GetKind() == DUVUCNode::KindMenuItem && n->IsVisible() && n->GetID() != kKeptItem)
                n->SetVisible(0);
    }
    const int seatSelect = lobby && lobby->IsSeatSelectMode();
    switch (mode) {
    case 1:
        ShowItem(kUserPage, 1);
        break;
    case 2:
    case 3:
    case 4:
    case 5:
        // The four modes differ in two items. Mode 2 shows neither the table nor the invite item,
        // mode 3 only the table item if the table is reachable, mode 4 always the invite, and mode
        // 5 both, but only if the table is reachable.
        ShowItem(kUserPage, 1);
        if (mode == 4) ShowItem(kInvite, 1);
        if ((mode == 3 || mode == 5) && TargetTableReachable()) {
            ShowItem(kGoToTable, 1);
            if (mode == 5) ShowItem(kInvite, 1);
        }
        ShowTargetItems();
        ShowItem(kChatParent, 1);
        break;
    case 6:
        ShowItem(seatSelect ? kSeatSelect : kSitDown, 1);
        break;
    case 7:
        ShowItem(seatSelect ? kSeatSelect : kLeave, 1);
        ShowItem(kOwnTable2013, 1);
        break;
    case 9:
        ShowItem(kGoToTable, 1);
        break;
    default:
        break;
    }
    // Mode 8 has no case above, so these are its first items; modes 10 to 12 go without them and
    // get just the friends and about items below.
    if (mode >= 1 && mode <= 9) {
        ShowCommonItems();
        ShowItem(kQuit, 1);
    }
    AppendFriendItems();
    ShowItem(kAbout, 1);
    const int hasStore = lobby && lobby->GetAppData() && lobby->GetAppData()->friendsStore;
    if (DUVUCMenuItem* item = Item(kFriends)) item->SetEnabled(hasStore);
    if (DUVUCMenuItem* item = Item(kAddFriend)) item->SetEnabled(hasStore);
    // Selecting and committing come last, so that both work on the final set of items.
    menuPane->SetCurItem(0, 1);
    menuPane->CommitMenu();
    return 0;
}
