#pragma once
#include "lobbylistgrid.h"
#include "userindex.h"
#include "userkey.h"

class AppData;
class RoomUser;

// The users of the room, one row each: the label is four spaces and the user's name, and a status icon from
// the lobby's UI package is drawn over the spaces at the row's top-left corner. Row 0 is the own user after
// every sort. Rows change only through the operations below, which keep the index of users by key beside
// them, so a lookup by key costs the same in a room of ten or of fifty thousand.
class UserListGrid : public LobbyListGrid {
public:
    enum : unsigned int { kBlockedIcon = 0xFCDF798Cu };

    // As TableListGrid::Create.
    static UserListGrid* Create(TOVControl* parent, TOVCanvas* canvas, int id, const TOVPoint& pos,
                                const TOVPoint& size, TOVFont* normal, TOVFont* selected, TOVFont* dimmed,
                                DUVUWSEngine* imageSource, int colNum, int lineNum, int customColNum,
                                int loopType);

    // A new user record as the last row; the new row, or -1 when it could not be made.
    int AddUser(int word0, int word1, TOVString name);
    int FindUserRow(const UserKey& key); // the first row with that key; -1 when none
    RoomUser* GetUser(int word0, int word1);
    RoomUser* GetRowUser(int row); // NULL outside the list
    int RemoveUser(int word0, int word1);
    void ClearUsers();
    // The own user first, then the seated, then the idle users, then all others, each group in its old order
    // (several rows of the own key come in the reverse of their old order, as moving each to the top gives).
    // The selection (and previousRow where it named the same row) follows the user who was selected.
    void SortUsers(AppData* appData);

    // The status icon of a user; 0 for a status or kind that has none.
    static unsigned int StatusIconKey(const RoomUser* user, int isFriend);

    void Paint() override;

    AppData* appData = nullptr; // for the friend test; set by the lobby

protected:
    using LobbyListGrid::LobbyListGrid;
    void Free() override;
    ~UserListGrid() override {}

private:
    enum { kOwnGroup, kSeatedGroup, kIdleGroup, kOtherGroup, kGroups };
    int GroupOf(RoomUser* u, const UserKey& own, int hasOwn) const;
    // The rows from row on learn their numbers again.
    void RenumberFrom(int row);
    // Index and duplicate count built again from the rows.
    void Reindex();
    // Without memory for the one pass: puts row from at row to (to <= from), shifting the rows between.
    void MoveRow(int from, int to);
    // Moves every row of the group to the next place d; the new d.
    int Gather(int d, int group, const UserKey& own, int hasOwn);

    UserIndex index;
    int duplicateRows = 0;           // rows whose key an earlier row already has; the index then only helps
    int indexBroken = 0;             // the index could not grow: lookups walk the rows
    TOVFArray<GridItem> sortScratch; // kept between sorts
};
