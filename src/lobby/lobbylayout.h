#pragma once

class AppData;
class TOVIniFile;

// The numbers of Lobby.ini that place the lobby's own screen elements. Each value is looked up under
// section + "\i" + name ("Table_List\ix"); a missing file or key gives the built-in default.
//
// The file is outside input. Once read, the divisors row and column are at least 1, max_table (one record per
// table) is within 0..kMaxTables, Info_Area num (lines the log keeps) within 0..kMaxInfoLines and show at
// least 0; every other value is kept as read. Positions and sizes are limited only where they are summed in
// int (Place); a line height of 0 means the font's cell height.
class LobbyLayout {
public:
    // The grids, the log and the page view add positions, sizes and line heights in int: a value going into
    // them is limited to +-kPlaceLimit, so that a few of them summed stay inside int.
    enum { kMaxTables = 1000, kMaxInfoLines = 1000, kPlaceLimit = 1 << 28 };
    static int Place(long long v);

    // Where an area stands (x, y: its top-left corner) and its size (rect_x, rect_y).
    struct Box {
        int x, y;
        int rectX, rectY;
    };
    // The up and down arrows of a list and their backgrounds, top-left corners on the screen.
    struct Arrows {
        int upX, upY;         // arrowup_x, arrowup_y
        int downX, downY;     // arrowdown_x, arrowdown_y
        int upBgX, upBgY;     // arrowup_bg_x, arrowup_bg_y
        int downBgX, downBgY; // arrowdown_bg_x, arrowdown_bg_y
    };
    struct TableList : Box {
        int row;                // tables side by side in one grid row; at least 1
        int column;             // tables per step of the tables scroll bar; at least 1
        int lineHeight;         // lineheight
        int maxTable;           // max_table: the number of tables
        int offset1X, offset1Y; // centre of the seat icons from an item's top-left corner
        int offset2X, offset2Y; // gap between that centre and the seat icons
        Arrows arrows;
        int offsetHaloX, offsetHaloY; // the selection halo from the selected item's top-left corner
    };
    struct UserList : Box {
        int column; // read, not used
        int lineHeight;
        Arrows arrows;
    };
    // rectX is also the wrap width.
    struct InfoArea : Box {
        int lineHeight;                             // read, not used
        int num;                                    // most lines the log keeps
        int show;                                   // lines shown at once
        int btnW, btnH, btn1X, btn1Y, btn2X, btn2Y; // read, not used
    };
    // Read, not used.
    struct MenuArea : Box {
        int lineHeight;
    };
    // x, y: where the server page form creates its page view; rectX, rectY are read, not used.
    struct PageArea : Box {};

    // Every value at its default until the readers run. NULL when it cannot be allocated.
    static LobbyLayout* Create(AppData* appData);
    void Destroy();

    // One reader per section; each loads Lobby.ini from the data folder and returns 0.
    int ReadTableList();
    int ReadUserList();
    int ReadInfoArea();
    int ReadCommandMenu();
    int ReadSubMenu();
    int ReadPageArea(); // section "KWL"
    // The six readers in the lobby's order.
    int ReadAll();

    // Steps of the tables scroll bar: max_table / column, at least 1 (the bar's body size divides by it).
    int TableBarLines() const;
    // Rows of the users list that its scroll bar treats as visible: User_List rect_y / lineheight, a line
    // height of 0 counting as 1 and fewer than 0 rows as 0.
    int UserRowsShown() const;

    AppData* appData;
    TableList tableList;
    UserList userList;
    InfoArea infoArea;
    MenuArea commandMenu;
    MenuArea subMenu;
    PageArea pageArea;

private:
    explicit LobbyLayout(AppData* appData);
    ~LobbyLayout() {}
    LobbyLayout(const LobbyLayout&) = delete;
    LobbyLayout& operator=(const LobbyLayout&) = delete;

    enum {
        kTableListSection,
        kUserListSection,
        kInfoAreaSection,
        kCommandMenuSection,
        kSubMenuSection,
        kPageAreaSection,
        kMaxEntries = 24
    };
    struct Entry;
    // The entries of a section (name, field, default, range) into out; their number.
    int Entries(int section, Entry* out);
    // Sets the section's values from Lobby.ini, or all to their defaults when fromFile is 0.
    int ReadSection(int section, int fromFile);
};
