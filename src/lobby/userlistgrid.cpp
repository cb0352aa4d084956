/*
 * Keeps the room's user rows and the index by key in step, sorts the rows and draws status icons
 * over their labels. A row holds one reference on its RoomUser, whose listRow is that row's
 * number, so a lookup goes from key to record to row without a walk. Adding, removing and sorting
 * must therefore leave listRow right. Once duplicateRows or indexBroken is set, lookups walk the
 * rows until Reindex or ClearUsers finds or leaves the index whole again.
 */
#include "userlistgrid.h"

#include <new>
#include <utility>

#include "appdata.h"
#include "duvuwsengine.h"
#include "roomuser.h"
#include "tovcanvas.h"
#include "tovimage.h"
#include "tovmem.h"

namespace {

// Status icons by status (rows) and by kind and friendship (columns: kind 0 friend, kind 0 other,
// kind 1 friend, kind 1 other).
const unsigned int kStatusIcons[3][4] = {
    {0xA6FA9D0Cu, 0x1F281722u, 0xF9148AFFu, 0x59248C6Au}, // idle
    {0x3DE4A8AEu, 0xE3C9B665u, 0x4BEE5522u, 0x0420B06Du}, // seated
    {0x3A8B8455u, 0xBD8E846Au, 0x081D828Au, 0x9EC64433u}, // playing
};

// What a row's label starts with: the status icon is drawn over it.
const TOVString::Unit kIconSpace[] = {' ', ' ', ' ', ' ', 0};

} // namespace

UserListGrid* UserListGrid::Create(TOVControl* parent, TOVCanvas* canvas, int id, const TOVPoint& pos,
                                   const TOVPoint& size, TOVFont* normal, TOVFont* selected, TOVFont* dimmed,
                                   DUVUWSEngine* imageSource, int colNum, int lineNum, int customColNum,
                                   int loopType) {
    return WithImageSource(new (std::nothrow) UserListGrid(parent, canvas, id, pos, size, normal, selected,
                                                           dimmed, colNum, lineNum, customColNum, loopType),
                           imageSource);
}

void UserListGrid::Free() {
    // The rows must still be there for ClearUsers to release their records, so it comes before the
    // base grid's Free.
    ClearUsers();
    LobbyListGrid::Free();
}

int UserListGrid::AddUser(int word0, int word1, TOVString name) {
    RoomUser* u = RoomUser::Create(word0, word1, std::move(name));
    if (!u) return -1;
    // The record's name: an empty one has become "?".
    int row = AddJoined(kIconSpace, u->name, nullptr, nullptr, nullptr, u);
    // The row takes over the reference made by Create, so it is dropped here only when no row was
    // made; later RemoveUser or ClearUsers drops it.
    if (row < 0) {
        u->Release();
        return row;
    }
    u->listRow = row;
    // Insert returns 0 both for a key already held and for a table that cannot grow; Find tells
    // the two apart. The row stays in the list either way.
    if (!index.Insert(u)) {
        if (index.Find(u->key))
            ++duplicateRows;
        else
            indexBroken = 1;
    }
    return row;
}

RoomUser* UserListGrid::GetRowUser(int row) {
    return static_cast<RoomUser*>(GetItemData(row));
}

int UserListGrid::FindUserRow(const UserKey& key) {
    // With duplicates the index may hold a record that a sort has put below another row of the
    // same key, so only the walk is sure to give the first row.
    if (!duplicateRows && !indexBroken) {
        RoomUser* u = index.Find(key);
        if (!u) return -1;
        if (GetRowUser(u->listRow) == u) return u->listRow;
    }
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
    if (row < 0) return 0;
    RoomUser* u = GetRowUser(row);
    Remove(row);
    RenumberFrom(row);
    if (u) {
        // The index may hold this very record for a key that another row still uses. Rebuilding
        // lets that row take its place: with two rows of one key, duplicateRows falls from 1 to 0.
        if (duplicateRows || indexBroken) {
            Reindex();
        } else {
            index.Remove(u);
        }
        u->listRow = -1;
        u->Release();
    }
    return 0;
}

void UserListGrid::ClearUsers() {
    for (int i = 0; i < GetItemCount(); ++i)
        if (RoomUser* u = GetRowUser(i)) {
            u->listRow = -1;
            u->Release();
        }
    Clear();
    index.Clear();
    duplicateRows = indexBroken = 0;
}

void UserListGrid::RenumberFrom(int row) {
    for (int i = row > 0 ? row : 0; i < GetItemCount(); ++i)
        if (RoomUser* u = GetRowUser(i)) u->listRow = i;
}

void UserListGrid::Reindex() {
    index.Clear();
    duplicateRows = indexBroken = 0;
    for (int i = 0; i < GetItemCount(); ++i) {
        RoomUser* u = GetRowUser(i);
        if (!u) continue;
        u->listRow = i;
        if (index.Find(u->key)) {
            ++duplicateRows;
        } else if (!index.Insert(u)) {
            indexBroken = 1;
        }
    }
}

int UserListGrid::GroupOf(RoomUser* u, const UserKey& own, int hasOwn) const {
    if (!u) return kOtherGroup;
    // The own key is tested before the status, so the own user leads whatever its status. Without
    // hasOwn, own is only a default key and must not match a row.
    if (hasOwn && u->key == own) return kOwnGroup;
    if (u->status == RoomUserSeated) return kSeatedGroup;
    if (u->status == RoomUserIdle) return kIdleGroup;
    return kOtherGroup;
}

void UserListGrid::MoveRow(int from, int to) {
    if (from == to) return;
    GridItem moved = *items.GetAt(from);
    for (int k = from; k > to; --k)
        *items.GetAt(k) = *items.GetAt(k - 1);
    *items.GetAt(to) = moved;
}

int UserListGrid::Gather(int d, int group, const UserKey& own, int hasOwn) {
    for (int i = 0; i < GetItemCount(); ++i) {
        if (GroupOf(GetRowUser(i), own, hasOwn) != group) continue;
        // Each own row goes to 0 and pushes the earlier ones down, while the other groups fill
        // upward from d. Rows above d are already placed, so the target is never below i.
        MoveRow(i, group == kOwnGroup ? 0 : d);
        ++d;
    }
    return d;
}

void UserListGrid::SortUsers(AppData* app) {
    if (!app) app = appData;
    const int count = GetItemCount();
    if (count == 0) return;
    // Kept as a record, since the number in itemIndex may mean another user once the rows have
    // moved.
    RoomUser* selected = GetRowUser(itemIndex);
    const int previousFollows = selected && previousRow == itemIndex;

    const int hasOwn = app != nullptr;
    const UserKey own = app ? app->ownKey : UserKey();
    if (sortScratch.GetSize() < count && sortScratch.Add(count - sortScratch.GetSize()) < 0) {
        // No memory for the one pass: the same order by moving rows one at a time.
        const int d = Gather(0, kOwnGroup, own, hasOwn);
        Gather(Gather(d, kSeatedGroup, own, hasOwn), kIdleGroup, own, hasOwn);
    } else {
        // One stable pass: count the groups, then put every row straight at its place. Each row of the own
        // key goes to the top in turn, so they end in the reverse of their old order.
        int first[kGroups] = {0, 0, 0, 0};
        for (int i = 0; i < count; ++i)
            ++first[GroupOf(GetRowUser(i), own, hasOwn)];
        // Read before the next loop turns the counts into start rows: counts of 1, 2, 3 and 1 in
        // seven rows become starts 0, 1, 3 and 6.
        int ownLeft = first[kOwnGroup];
        for (int g = kGroups - 1, end = count; g >= 0; --g) {
            end -= first[g];
            first[g] = end;
        }
        for (int i = 0; i < count; ++i) {
            const int g = GroupOf(GetRowUser(i), own, hasOwn);
            const int to = g == kOwnGroup ? --ownLeft : first[g]++;
            *sortScratch.GetAt(to) = *items.GetAt(i);
        }
        TOVMem::Copy(items.GetAt(0), sortScratch.GetAt(0), count * (int)sizeof(GridItem));
    }
    // The records must learn their new rows before the selection is read back from listRow below.
    RenumberFrom(0);
    ResetParams();

    if (!selected) return;
    itemIndex = selected->listRow;
    if (previousFollows) previousRow = itemIndex;
}

unsigned int UserListGrid::StatusIconKey(const RoomUser* u, int isFriend) {
    if (!u) return 0;
    if (u->blocked) return kBlockedIcon;
    // Checked before the lookup because status and kind index the table directly. Status 1 with
    // kind 1 and no friendship gives column 1 * 2 + 1 = 3, the last in the second row.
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
    const long long end = WindowEnd();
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
