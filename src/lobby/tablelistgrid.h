#pragma once
#include "lobbylistgrid.h"

class RoomTable;
class RoomUser;

// The tables of the room: item i is table id i for the life of the grid, its text the table number (id + 1).
// Over the base grid's numbers it draws an icon for every seated user around the table's centre: seat 0 to
// the left, 1 to the right, 2 above, 3 below. The icons come from the lobby's UI package by key.
class TableListGrid : public LobbyListGrid {
public:
    // Icon keys of a seated user in the package.
    enum : unsigned int {
        kOwnIcon = 0x0E480BC6u, // the own user, kind 1
        kOwnIconKind0 = 0xA1BF05FFu,
        kBlockedIcon = 0x8217EEAFu, // another user whom the own user blocked
        kOtherIcon = 0xFE8BAEF2u,   // another user, kind 1
        kOtherIconKind0 = 0xF27E2E56u
    };

    // The arguments other than imageSource go to the base grid unchanged; one reference is taken on
    // imageSource. NULL when it cannot be allocated.
    static TableListGrid* Create(TOVControl* parent, TOVCanvas* canvas, int id, const TOVPoint& pos,
                                 const TOVPoint& size, TOVFont* normal, TOVFont* selected, TOVFont* dimmed,
                                 DUVUWSEngine* imageSource, int colNum, int lineNum, int customColNum,
                                 int loopType);

    // A new table record of that id as the last row; the new row, or -1 when it could not be made.
    int AddTable(int id, const TOVString& text);
    // Drops every row and the grid's reference on each table.
    void ClearTables();
    // Every table unseated and empty, the window and the selection back at the first row: the rows as
    // AddTable made them, without making them again.
    void ResetTables();
    int SetSeatLayout(int centreX, int centreY, int gapX, int gapY);
    // The first table, in row order, that seats a user with user's key; NULL when none does.
    RoomTable* FindTableOfUser(RoomUser* user);
    // The table of a row; NULL outside the list.
    RoomTable* GetTable(int row);

    // The icon of a seated user; 0 for a kind that has none.
    static unsigned int SeatIconKey(const RoomUser* user);

    void Paint() override;

    int seatSelectMode = 0;               // never set by the lobby
    int seatCentreX = 0, seatCentreY = 0; // from an item's top-left corner
    int seatGapX = 0, seatGapY = 0;       // from the centre to the near edge of an icon

protected:
    using LobbyListGrid::LobbyListGrid;
    void Free() override;
    ~TableListGrid() override {}

private:
    void DrawSeatIcons(int item, const TOVPoint& origin);
};
