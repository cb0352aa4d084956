#include "userlistgrid.h"

#include <new>

#include "appdata.h"
#include "duvuwsengine.h"
#include "roomuser.h"
#include "tovcanvas.h"
#include "tovimage.h"

namespace {

// Status icons by status (rows) and by kind and friendship (columns: kind 0 friend, kind 0 other,
// kind 1 friend, kind 1 other).
const unsigned int kStatusIcons[3][4] = {
    {0xA6FA9D0Cu, 0x1F281722u, 0xF9148AFFu, 0x59248C6Au}, // idle
    {0x3DE4A8AEu, 0xE3C9B665u, 0x4BEE5522u, 0x0420B06Du}, // seated
    {0x3A8B8455u, 0xBD8E846Au, 0x081D828Au, 0x9EC64433u}, // playing
};

} // namespace

UserListGrid* UserListGrid::Create(TOVControl* parent, TOVCanvas* canvas, int id, const TOVPoint& pos,
                                   const TOVPoint& size, TOVFont* normal, TOVFont* selected, TOVFont* dimmed,
                                   DUVUWSEngine* imageSource, int colNum, int lineNum, int customColNum,
                                   int loopType) {
    UserListGrid* g = new (std::nothrow) UserListGrid(parent, canvas, id, pos, size, normal, selected, dimmed,
                                                      colNum, lineNum, customColNum, loopType);
    if (g) g->SetImageSource(imageSource);
    return g;
}

UserListGrid::UserListGrid(TOVControl* parent, TOVCanvas* canvas, int id, const TOVPoint& pos,
                           const TOVPoint& size, TOVFont* normal, TOVFont* selected, TOVFont* dimmed,
                           int colNum, int lineNum, int customColNum, int loopType)
    : TOVGrid(parent, canvas, id, pos, size, normal, selected, dimmed, colNum, lineNum, customColNum,
              loopType),
      appData(nullptr), previousRow(-1), imageSource(nullptr) {}

UserListGrid::~UserListGrid() {}

void UserListGrid::Free() {
    ClearUsers();
    SetImageSource(nullptr);
    TOVGrid::Free();
}

void UserListGrid::Releasei() {
    delete this;
}

int UserListGrid::AddUser(int word0, int word1, const TOVString& name) {
    RoomUser* u = RoomUser::Create(word0, word1, name);
    if (!u) return -1;
    // The record's name: an empty one has become "?".
    int row = Add(TOVString(u"    ") + u->name, nullptr, nullptr, nullptr, u);
    if (row < 0) u->Release();
    return row;
}

RoomUser* UserListGrid::GetRowUser(int row) {
    return static_cast<RoomUser*>(GetItemData(row));
}

int UserListGrid::FindUserRow(const UserKey& key) {
    for (int i = 0; i < GetItemCount(); ++i) {
        RoomUser* u = GetRowUser(i);
        if (u && u->key == key) return i;
    }
    return -1;
}

RoomUser* UserListGrid::GetUser(int word0, int word1) {
    return GetRowUser(FindUserRow(UserKey(word0, word1)));
}

int UserListGrid::RemoveUser(int word0, int word1) {
    int row = FindUserRow(UserKey(word0, word1));
    if (row >= 0) {
        if (RoomUser* u = GetRowUser(row)) u->Release();
        Remove(row);
    }
    return 0;
}

void UserListGrid::ClearUsers() {
    for (int i = 0; i < GetItemCount(); ++i)
        if (RoomUser* u = GetRowUser(i)) u->Release();
    Clear();
}

void UserListGrid::SetImageSource(DUVUWSEngine* source) {
    if (source) source->AddRef();
    if (imageSource) imageSource->Release();
    imageSource = source;
}

void UserListGrid::MoveRow(int from, int to) {
    if (from == to) return;
    GridItem moved = *items.GetAt(from);
    for (int k = from; k > to; --k)
        *items.GetAt(k) = *items.GetAt(k - 1);
    *items.GetAt(to) = moved;
}

int UserListGrid::Gather(int d, int status, const UserKey& own, int hasOwn) {
    for (int i = 0; i < GetItemCount(); ++i) {
        RoomUser* u = GetRowUser(i);
        if (!u || u->status != status || (hasOwn && u->key == own)) continue;
        MoveRow(i, d++);
    }
    return d;
}

void UserListGrid::SortUsers(AppData* app) {
    if (!app) app = appData;
    const int count = GetItemCount();
    if (count == 0) return;
    RoomUser* selected = GetRowUser(itemIndex);
    const int previousFollows = selected && previousRow == itemIndex;

    const int hasOwn = app != nullptr;
    const UserKey own = app ? app->ownKey : UserKey();
    int d = 0;
    if (hasOwn) {
        for (int i = 0; i < count; ++i) {
            RoomUser* u = GetRowUser(i);
            if (u && u->key == own) {
                MoveRow(i, 0);
                ++d;
            }
        }
    }
    d = Gather(d, RoomUserSeated, own, hasOwn);
    Gather(d, RoomUserIdle, own, hasOwn);
    ResetParams();

    if (!selected) return;
    for (int i = 0; i < count; ++i)
        if (GetRowUser(i) == selected) {
            itemIndex = i;
            if (previousFollows) previousRow = i;
            break;
        }
}

unsigned int UserListGrid::StatusIconKey(const RoomUser* u, int isFriend) {
    if (!u) return 0;
    if (u->blocked) return kBlockedIcon;
    if (u->status < 0 || u->status > 2 || (u->kind != 0 && u->kind != 1)) return 0;
    return kStatusIcons[u->status][u->kind * 2 + (isFriend ? 0 : 1)];
}

void UserListGrid::Paint() {
    if (!shown || !canvas) return;
    TOVGrid::Paint();
    if (!imageSource) return;

    // Like the seat icons, the status icons are not clipped to the grid.
    const TOVPoint origin = ClientToCanvas(TOVPoint(0, 0));
    // Only rows that exist: near the end of the list the window reaches past the last one.
    const int n = GetCustomColumnNum() > 0 ? GetCustomColumnNum() : 1;
    const long long end = ((long long)(topIndex / n) + (lineNum > 0 ? lineNum : 0)) * n;
    for (int i = topIndex > 0 ? topIndex : 0; i < GetItemCount() && i < end; ++i) {
        RoomUser* u = GetRowUser(i);
        if (!u || !IsItemVisible(i)) continue;
        const int isFriend = appData ? appData->IsFriend(u->key.word0, u->key.word1) : 0;
        const unsigned int key = StatusIconKey(u, isFriend);
        TOVImage* icon = key ? imageSource->GetImage(key) : nullptr;
        if (!icon || icon->width <= 0 || icon->height <= 0) continue;
        const TOVPoint view = GetViewPos(i);
        icon->Draw(canvas, origin.x + view.x, origin.y + view.y, 0, nullptr);
    }
}
