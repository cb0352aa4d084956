#pragma once
#include "tovgrid.h"
#include "userkey.h"

class AppData;
class DUVUWSEngine;
class RoomUser;

// The users of the room, one row each: the label is four spaces and the user's name, and a status icon from
// the lobby's UI package is drawn over the spaces at the row's top-left corner. Row 0 is the own user after
// every sort.
class UserListGrid : public TOVGrid {
public:
    enum : unsigned int { kBlockedIcon = 0xFCDF798Cu };

    // As TableListGrid::Create.
    static UserListGrid* Create(TOVControl* parent, TOVCanvas* canvas, int id, const TOVPoint& pos,
                                const TOVPoint& size, TOVFont* normal, TOVFont* selected, TOVFont* dimmed,
                                DUVUWSEngine* imageSource, int colNum, int lineNum, int customColNum,
                                int loopType);

    // A new user record as the last row; the new row, or -1 when it could not be made.
    int AddUser(int word0, int word1, const TOVString& name);
    int FindUserRow(const UserKey& key); // the first row with that key; -1 when none
    RoomUser* GetUser(int word0, int word1);
    RoomUser* GetRowUser(int row); // NULL outside the list
    int RemoveUser(int word0, int word1);
    void ClearUsers();
    void SetImageSource(DUVUWSEngine* source); // NULL allowed
    // The own user first, then the seated, then the idle users, then all others, each group in its old order.
    // The selection (and previousRow where it named the same row) follows the user who was selected.
    void SortUsers(AppData* appData);

    // The status icon of a user; 0 for a status or kind that has none.
    static unsigned int StatusIconKey(const RoomUser* user, int isFriend);

    void Paint() override;

    AppData* appData;          // for the friend test; set by the lobby
    int previousRow;           // the selection at the lobby's last active tick
    DUVUWSEngine* imageSource; // one reference held

protected:
    UserListGrid(TOVControl* parent, TOVCanvas* canvas, int id, const TOVPoint& pos, const TOVPoint& size,
                 TOVFont* normal, TOVFont* selected, TOVFont* dimmed, int colNum, int lineNum,
                 int customColNum, int loopType);
    void Free() override;
    void Releasei() override;
    ~UserListGrid() override;

private:
    // Puts row from at row to (to <= from), shifting the rows between down by one. Nothing is copied or
    // allocated, so a move cannot fail half-way.
    void MoveRow(int from, int to);
    // Moves every row that matches to the next place d; the new d.
    int Gather(int d, int status, const UserKey& own, int hasOwn);
};
