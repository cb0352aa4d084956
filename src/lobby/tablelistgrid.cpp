#include "tablelistgrid.h"

#include <new>

#include "duvuwsengine.h"
#include "roomtable.h"
#include "roomuser.h"
#include "tovcanvas.h"
#include "tovfont.h"
#include "tovimage.h"

namespace {

// Seats come from the server. Beyond this the icon lies far off the screen whatever the layout, so the seat
// is cut here to keep the position arithmetic inside 64 bits.
const int kSeatLimit = 1024;

int Clamp(int v, int lo, int hi) {
    return v < lo ? lo : (v > hi ? hi : v);
}

} // namespace

TableListGrid* TableListGrid::Create(TOVControl* parent, TOVCanvas* canvas, int id, const TOVPoint& pos,
                                     const TOVPoint& size, TOVFont* normal, TOVFont* selected,
                                     TOVFont* dimmed, DUVUWSEngine* imageSource, int colNum, int lineNum,
                                     int customColNum, int loopType) {
    return WithImageSource(new (std::nothrow) TableListGrid(parent, canvas, id, pos, size, normal, selected,
                                                            dimmed, colNum, lineNum, customColNum, loopType),
                           imageSource);
}

void TableListGrid::Free() {
    ClearTables();
    LobbyListGrid::Free();
}

int TableListGrid::AddTable(int tableId, const TOVString& text) {
    RoomTable* t = RoomTable::Create(tableId, text);
    if (!t) return -1;
    int row = Add(TOVString(tableId + 1, 1), nullptr, nullptr, nullptr, t);
    if (row < 0) t->Release();
    return row;
}

void TableListGrid::ClearTables() {
    for (int i = 0; i < GetItemCount(); ++i)
        if (RoomTable* t = GetTable(i)) t->Release();
    Clear();
}

void TableListGrid::ResetTables() {
    for (int i = 0; i < GetItemCount(); ++i)
        if (RoomTable* t = GetTable(i)) t->RemoveAllUsers();
    topIndex = 0;
    itemIndex = GetItemCount() > 0 ? 0 : -1;
}

int TableListGrid::SetSeatLayout(int centreX, int centreY, int gapX, int gapY) {
    seatCentreX = centreX;
    seatCentreY = centreY;
    seatGapX = gapX;
    seatGapY = gapY;
    return 0;
}

RoomTable* TableListGrid::GetTable(int row) {
    return static_cast<RoomTable*>(GetItemData(row));
}

RoomTable* TableListGrid::FindTableOfUser(RoomUser* user) {
    if (!user) return nullptr;
    for (int i = 0; i < GetItemCount(); ++i) {
        RoomTable* t = GetTable(i);
        if (t && t->FindUser(user->key)) return t;
    }
    return nullptr;
}

unsigned int TableListGrid::SeatIconKey(const RoomUser* u) {
    if (!u) return 0;
    if (u->ownMarker == 0) {
        if (u->kind == 1) return kOwnIcon;
        if (u->kind == 0) return kOwnIconKind0;
        return 0;
    }
    if (u->blocked) return kBlockedIcon;
    if (u->kind == 1) return kOtherIcon;
    if (u->kind == 0) return kOtherIconKind0;
    return 0;
}

void TableListGrid::Paint() {
    if (!shown || !canvas) return;
    // The numbers sit a little tighter between the seat icons.
    TOVFont* numberFont = canvas->GetFont();
    if (numberFont) numberFont->SetPad(TOVPoint(-1, 0));
    TOVGrid::Paint();

    // The icons are drawn where their seats put them, not clipped to the grid: a seat of -1 lies three gaps
    // left of the centre, outside the cell.
    const TOVPoint origin = ClientToCanvas(TOVPoint(0, 0));
    // Only rows that exist: near the end of the list the window reaches past the last one.
    const long long end = WindowEnd();
    for (int i = topIndex > 0 ? topIndex : 0; i < GetItemCount() && i < end; ++i)
        if (IsItemVisible(i)) DrawSeatIcons(i, origin);

    if (numberFont) numberFont->SetPad(TOVPoint(0, 0));
}

void TableListGrid::DrawSeatIcons(int item, const TOVPoint& origin) {
    RoomTable* t = GetTable(item);
    if (!t || !imageSource) return;
    const TOVPoint view = GetViewPos(item);
    for (int k = 0; k < t->GetUserCount(); ++k) {
        RoomUser* u = t->GetUser(k);
        unsigned int key = SeatIconKey(u);
        TOVImage* icon = key ? imageSource->GetImage(key) : nullptr;
        if (!icon || icon->width <= 0 || icon->height <= 0) continue;
        const long long w = icon->width, h = icon->height;
        const long long s = Clamp(u->seat, -kSeatLimit, kSeatLimit);
        const long long half = s / 2;
        // Seat 0 left of the centre, 1 right of it, 2 above, 3 below; -1 (stood up) three gaps to the left.
        const long long x = (long long)origin.x + view.x + seatCentreX - w / 2 +
                            (1 - half) * (2 * s - 1) * (seatGapX + w / 2);
        const long long y =
            (long long)origin.y + view.y + seatCentreY - h / 2 + half * (2 * s - 5) * (seatGapY + h / 2);
        if (x < -32768 || x > 32767 || y < -32768 || y > 32767) continue;
        icon->Draw(canvas, (int)x, (int)y, 0, nullptr);
    }
}
