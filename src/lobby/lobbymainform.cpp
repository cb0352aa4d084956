/*
 * Turns scroll bar positions into list items, passes form messages on to the lobby, and draws the
 * lobby's content between this form's nodes and the forms linked after it. InitForm reads the
 * lobby pointer, so it has to be set before that call; without it the tables bar gets no range,
 * and messages, scrolling and the lobby's drawing have no effect. The counters are checked on
 * every draw, but their texts are set only after a change.
 */
#include "lobbymainform.h"

#include <new>

#include "appdata.h"
#include "duvucscrollbar.h"
#include "lobbylayout.h"
#include "roomuser.h"
#include "tablelistgrid.h"
#include "tovcontrol.h"
#include "userlistgrid.h"

namespace {

const int kWholeList = 65536; // a thumb as long as the track (16.16)
const long long kNothingShown = 1LL << 40;

} // namespace

LobbyMainForm* LobbyMainForm::Create(DUVUWSEngine* engine, DUVUWSFrame* frame) {
    return new (std::nothrow) LobbyMainForm(engine, frame);
}

LobbyMainForm::LobbyMainForm(DUVUWSEngine* engine, DUVUWSFrame* frame)
    : FormBase(engine, frame), userCountLabel(nullptr), chipsLabel(nullptr), lobby(nullptr),
      tablesBar(nullptr), usersBar(nullptr), infoBar(nullptr), shownUserCount{nullptr, kNothingShown},
      shownChips{nullptr, kNothingShown} {}

DUVUCScrollBar* LobbyMainForm::SetUpBar(int nodeId, int maxPos, int bodySize) {
    DUVUCScrollBar* bar = WatchScrollBar(nodeId, this);
    if (!bar) return nullptr;
    bar->SetEnabled(1);
    bar->SetMax(maxPos);
    bar->SetBodySize(bodySize);
    bar->SetPosition(0);
    return bar;
}

int LobbyMainForm::InitForm() {
    AppData* app = lobby ? lobby->GetAppData() : nullptr;
    SetNodeVisible(app && app->language == 2 ? kLogoNodeLanguage2 : kLogoNode, 1);

    LobbyLayout* layout = lobby ? lobby->GetLayout() : nullptr;
    if (layout) {
        // Lines of the tables bar: max_table / column, at least one so that the share below has a divisor.
        const int lines = layout->TableBarLines();
        // The body is the visible share of the track: with row 4 and 10 lines it is 4 * 65536 / 10
        // = 26214. Row comes from the file with no upper limit, hence the long long product and
        // the cap before the cast.
        long long body = (long long)layout->tableList.row * kWholeList / lines;
        if (body > 0x7FFFFFFF) body = 0x7FFFFFFF;
        tablesBar = SetUpBar(kTablesBar, lines - 1, (int)body);
    } else if ((tablesBar = WatchScrollBar(kTablesBar, this)) != nullptr) {
        tablesBar->SetEnabled(1);
    }
    usersBar = SetUpBar(kUsersBar, 0, kWholeList);
    infoBar = SetUpBar(kInfoBar, 0, kWholeList);
    userCountLabel = Node(kUserCountLabel);
    chipsLabel = Node(kChipsLabel);
    return 0;
}

void LobbyMainForm::DropKeyFocus(DUVUCNode* from) {
    // Visits all descendants depth first; the node passed in keeps its own focus state.
    for (DUVUCNode* c = from->GetFirstChild(); c; c = c->GetNext()) {
        if (c->IsFocused()) c->SetFocused(0);
        DropKeyFocus(c);
    }
}

int LobbyMainForm::HandleFormMsg(unsigned long msg, unsigned long wparam, unsigned long) {
    DropKeyFocus(this);
    if (lobby) lobby->HandleInput(msg, wparam);
    return 0;
}

int LobbyMainForm::OnScroll(int nodeId, int position, int) {
    if (!lobby) return 0;
    switch (nodeId) {
    case kTablesBar: {
        lobby->HidePopup();
        LobbyLayout* layout = lobby->GetLayout();
        TableListGrid* tables = lobby->GetTablesGrid();
        if (!layout || !tables) break;
        // One bar step is column tables: position 3 with column 4 shows table 12. An index outside
        // the tables leaves the list where it is, though the popup is already hidden.
        const long long index = (long long)position * layout->tableList.column;
        if (index >= 0 && index < layout->tableList.maxTable) tables->ShowItem((int)index);
        break;
    }
    case kUsersBar: {
        lobby->HidePopup();
        UserListGrid* users = lobby->GetUsersGrid();
        if (users && position >= 0 && position < users->GetItemCount()) users->ShowItem(position);
        break;
    }
    case kInfoBar:
        if (position >= 0 && position < lobby->GetInfoLineCount()) lobby->SetInfoLast(position);
        break;
    default:
        break;
    }
    return 0;
}

void LobbyMainForm::Draw() {
    DUVUCWinFrame::Paint();
    // The visible flag holds back only the child nodes; the lobby's content and the next form are
    // drawn either way.
    if (firstChild && visible) firstChild->Draw();
    DrawLobbyContent();
    if (next) next->Draw();
}

int LobbyMainForm::Changed(Shown& shown, DUVUCNode* label, long long value) {
    // The label is compared as well as the value, so a different node gets its text even when the
    // number is the same.
    if (shown.label == label && shown.value == value) return 0;
    shown.label = label;
    shown.value = value;
    return 1;
}

void LobbyMainForm::DrawLobbyContent() {
    if (!lobby) return;
    if (TOVControl* chain = lobby->GetControlChain()) chain->Draw();
    const int users = lobby->GetRoomUserCount();
    if (userCountLabel && Changed(shownUserCount, userCountLabel, users))
        userCountLabel->SetText(TOVString(users, 1));
    RoomUser* own = lobby->GetOwnUser();
    AppData* app = lobby->GetAppData();
    // Changed has to stay last: it records the value as shown, so running it without a label, user
    // or app data would suppress a text that was never set.
    if (chipsLabel && own && app && Changed(shownChips, chipsLabel, own->chips))
        chipsLabel->SetText(app->FormatShortNumber(own->chips, 7));
    lobby->Draw();
}
