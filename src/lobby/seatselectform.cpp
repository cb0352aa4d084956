/*
 * Lets the user pick one of four seats at the table selected in the lobby's grid and asks the
 * lobby to join there. Update copies the occupants' keys into seatKeys and CanChoose decides from
 * those, so a choice is judged by the state at the last Update. The OK key and clicks on seats are
 * turned into key presses, which leaves HandleFormMsg as the one way to choose or take a seat.
 * lobby starts null, and methods that need it test for that.
 */
#include "seatselectform.h"

#include <new>

#include "appdata.h"
#include "duvucpanel.h"
#include "roomtable.h"
#include "roomuser.h"
#include "tovkeys.h"
#include "tablelistgrid.h"

namespace {

// Positions among the children of a seat node, counted by SeatPart; they must follow the order of
// the children in the form.
enum { kMarkPart = 0, kPanelPart = 1, kNamePart = 2 };

} // namespace

SeatSelectForm* SeatSelectForm::Create(DUVUWSEngine* engine, DUVUWSFrame* frame) {
    return new (std::nothrow) SeatSelectForm(engine, frame);
}

SeatSelectForm::SeatSelectForm(DUVUWSEngine* engine, DUVUWSFrame* frame)
    : FormBase(engine, frame), okKey(nullptr), cancelKey(nullptr), selectedSeat(-1), lobby(nullptr) {
    for (int s = 0; s < kSeats; ++s) {
        seatNodes[s] = nullptr;
        pictures[s] = nullptr;
        seatValues[s] = -1;
    }
}

void SeatSelectForm::Free() {
    if (lobby) lobby->SlideInSoftKeys();
    FormBase::Free();
}

RoomTable* SeatSelectForm::GetTable() {
    TableListGrid* tables = lobby ? lobby->GetTablesGrid() : nullptr;
    return tables ? tables->GetTable(tables->GetItemIndex()) : nullptr;
}

// Part 2 is two steps after the first child. Null when the seat node is missing or has too few
// children. seat is not checked and must be 0..3.
DUVUCNode* SeatSelectForm::SeatPart(int seat, int part) {
    DUVUCNode* n = seatNodes[seat] ? seatNodes[seat]->GetFirstChild() : nullptr;
    for (int i = 0; n && i < part; ++i)
        n = n->GetNext();
    return n;
}

DUVUCPanel* SeatSelectForm::SeatPanel(int seat) {
    DUVUCNode* n = SeatPart(seat, kPanelPart);
    // The kind is tested before the cast because the child found by position need not be a panel.
    return n && n->GetKind() == DUVUCNode::KindPanel ? static_cast<DUVUCPanel*>(n) : nullptr;
}

void SeatSelectForm::ShowPicture(int seat, const TOVString& path) {
    // The host gives no photo image object here, so a seat shows no picture; a path from the server would
    // be used only in its plain relative form.
    picturePath = RoomUser::IsSafePicturePath(path) ? path : TOVString();
    if (DUVUCPanel* panel = SeatPanel(seat)) panel->SetGrpObject(nullptr);
    pictures[seat] = nullptr;
}

void SeatSelectForm::ShowName(int seat, const TOVString& name) {
    DUVUCNode* label = SeatPart(seat, kNamePart);
    if (!label) return;
    TOVString shown;
    AppData* app = lobby ? lobby->GetAppData() : nullptr;
    // The call fills shown with the part that fits, and a nonzero result adds the dots. Without
    // app data nothing can be measured and the name is shown whole.
    if (app && app->FitTextToWidth(shown, name, kNameWidth, label->GetFont()))
        shown += u"..";
    else if (!app)
        shown = name;
    label->SetText(shown);
}

int SeatSelectForm::InitForm() {
    okKey = Watch(kOkKey);
    cancelKey = Watch(kCancelKey);
    TableListGrid* tables = lobby ? lobby->GetTablesGrid() : nullptr;
    const int row = tables ? tables->GetItemIndex() : -1;
    // Rows count from 0 and the label from 1: row 4 shows as 5, and no grid gives 0.
    SetNodeText(kTableLabel, TOVString(row + 1, 1));
    for (int s = 0; s < kSeats; ++s) {
        seatNodes[s] = Watch(kFirstSeatNode + s);
        if (DUVUCPanel* panel = SeatPanel(s)) panel->SetGrpObject(nullptr);
        if (DUVUCNode* mark = SeatPart(s, kMarkPart)) mark->SetVisible(0);
        if (DUVUCNode* label = SeatPart(s, kNamePart)) label->SetText(TOVString());
        ShowPicture(s, TOVString());
    }
    // The selection comes to rest on the last of seats 2, 3, 0, 1 that can be chosen.
    Update();
    // These presses need the seatKeys that Update has just filled. If others hold seats 0 and 1,
    // the last two presses are refused and seat 3 stays selected.
    const int keys[] = {4, 5, 6, 7};
    for (int key : keys)
        HandleFormMsg(KeyPress, (unsigned long)key, 0);
    return 0;
}

int SeatSelectForm::IsOwnKey(const UserKey& key) {
    // Without a lobby or app data no key counts as the own one, and only empty seats can be
    // chosen.
    return lobby && lobby->GetAppData() && key == lobby->GetAppData()->ownKey;
}

int SeatSelectForm::Update() {
    const int r = FormBase::Update();
    if (!lobby) return r;
    RoomTable* table = GetTable(); // none: four empty seats
    const int seated = table ? table->GetUserCount() : 0;
    for (int s = 0; s < kSeats; ++s) {
        RoomUser* occupant = nullptr;
        for (int i = 0; i < seated && !occupant; ++i) {
            RoomUser* u = table->GetUser(i);
            if (u && u->seat == s) occupant = u;
        }
        if (!occupant) {
            // The zero key marks the seat as free for CanChoose. It also differs from the next
            // occupant's key, so even the same user coming back is drawn again.
            seatKeys[s] = UserKey(0, 0);
            ShowPicture(s, TOVString());
            if (DUVUCNode* label = SeatPart(s, kNamePart)) label->SetText(TOVString());
            continue;
        }
        // An unchanged occupant needs no new picture or name.
        if (occupant->key == seatKeys[s]) continue;
        if (okKey) {
            if (seated < kSeats) {
                okKey->SetEnabled(1);
            } else {
                okKey->SetEnabled(0);
                okKey->SetText(TOVString());
            }
        }
        if (seated >= kSeats) selectedSeat = -1;
        // Somebody else took the selected seat first, so the selection is dropped. If the own user
        // sat down there, it stays.
        if (s == selectedSeat && !IsOwnKey(occupant->key)) selectedSeat = -1;
        seatKeys[s] = occupant->key;
        ShowPicture(s, occupant->picturePath);
        ShowName(s, occupant->name);
    }
    // Done after the loop above, which may still clear the selection.
    for (int s = 0; s < kSeats; ++s)
        if (DUVUCNode* mark = SeatPart(s, kMarkPart)) mark->SetVisible(s == selectedSeat);
    if (okKey && okKey->IsEnabled()) {
        RoomUser* own = lobby->GetOwnUser();
        const int ownSeat = own ? own->seat : -1;
        // The test for -1 is needed because a standing user's seat is -1 too; with nothing
        // selected the two would match and the key would offer to stay.
        const int stay = selectedSeat != -1 && selectedSeat == ownSeat;
        okKey->SetText(lobby->GetUiString(stay ? kStayText : kOkText));
    }
    return r;
}

// Seats 0 to 3 lie left, right, up and down. kChooseKey in OnNodeEvent is the reverse of this
// mapping, so the two must change together.
int SeatSelectForm::SeatOfKey(int key) {
    switch (key) {
    case KeyUp:
        return 2;
    case KeyDown:
        return 3;
    case KeyLeft:
        return 0;
    case KeyRight:
        return 1;
    default:
        return -1;
    }
}

int SeatSelectForm::CanChoose(int seat) {
    // Also turns away the -1 that SeatOfKey gives for keys without a seat.
    if (seat < 0 || seat >= kSeats) return 0;
    return seatKeys[seat] == UserKey(0, 0) || IsOwnKey(seatKeys[seat]);
}

void SeatSelectForm::ChooseSeat(int seat) {
    if (!CanChoose(seat)) return;
    // Choosing the selected seat again makes no sound.
    if (seat != selectedSeat && lobby) lobby->PlayFocusSound();
    selectedSeat = seat;
}

void SeatSelectForm::TakeSeat() {
    TableListGrid* tables = lobby ? lobby->GetTablesGrid() : nullptr;
    // A tables grid can only come from a lobby, so this test covers the use of lobby below.
    if (selectedSeat < 0 || selectedSeat >= kSeats || !tables) return;
    lobby->JoinTable(lobby->GetOwnUser(), tables->GetItemIndex(), selectedSeat);
}

int SeatSelectForm::HandleFormMsg(unsigned long msg, unsigned long wparam, unsigned long) {
    if (msg != KeyPress) return 0;
    if (wparam == KeySelect)
        TakeSeat();
    else
        ChooseSeat(SeatOfKey((int)wparam));
    return 0;
}

int SeatSelectForm::OnNodeEvent(int nodeId, int event, int) {
    if (event != 1) return 1;
    if (nodeId == kOkKey) {
        HandleFormMsg(KeyPress, KeySelect, 0);
    } else if (nodeId == kCancelKey) {
        CloseForm(kCloseMs);
    } else if (nodeId >= kFirstSeatNode && nodeId < kFirstSeatNode + kSeats) {
        const int seat = nodeId - kFirstSeatNode;
        static const int kChooseKey[kSeats] = {KeyLeft, KeyRight, KeyUp, KeyDown};
        // The first click on a seat selects it, a second one takes it. For seat 2 that is KeyUp,
        // then KeySelect. A click on a seat held by another user is refused by CanChoose.
        const int key = seat == selectedSeat ? KeySelect : kChooseKey[seat];
        HandleFormMsg(KeyPress, (unsigned long)key, 0);
    }
    return 1;
}
