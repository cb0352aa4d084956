/*
 * Keeps the lobby's layout figures and fills them from Lobby.ini. Create stores the fallbacks of
 * every section, so the figures are usable before a file is read; the Read methods then reload one
 * section each, and ReadAll goes through them in turn. ReadSection does the work in both cases:
 * Entries lists a section's keys with target, fallback and limits, and the loop looks up, limits
 * and stores each value.
 */
#include "lobbylayout.h"

#include <climits>
#include <new>

#include "appdata.h"
#include "tovinifile.h"
#include "tovstring.h"
#include "tovtextutil.h"

// One ini key: where its value goes, what it is when the file does not give it, and its inclusive
// limits.
struct LobbyLayout::Entry {
    const char16_t* name;
    int* value;
    int fallback;
    int lo;
    int hi;
};

LobbyLayout* LobbyLayout::Create(AppData* appData) {
    LobbyLayout* layout = new (std::nothrow) LobbyLayout(appData);
    if (layout) {
        for (int section = kTableListSection; section <= kPageAreaSection; ++section)
            layout->ReadSection(section, 0);
    }
    return layout;
}

void LobbyLayout::Destroy() {
    delete this;
}

LobbyLayout::LobbyLayout(AppData* data) : appData(data) {}

int LobbyLayout::ReadTableList() {
    return ReadSection(kTableListSection, 1);
}
int LobbyLayout::ReadUserList() {
    return ReadSection(kUserListSection, 1);
}
int LobbyLayout::ReadInfoArea() {
    return ReadSection(kInfoAreaSection, 1);
}
int LobbyLayout::ReadCommandMenu() {
    return ReadSection(kCommandMenuSection, 1);
}
int LobbyLayout::ReadSubMenu() {
    return ReadSection(kSubMenuSection, 1);
}
int LobbyLayout::ReadPageArea() {
    return ReadSection(kPageAreaSection, 1);
}

int LobbyLayout::ReadAll() {
    for (int section = kTableListSection; section <= kPageAreaSection; ++section)
        ReadSection(section, 1);
    return 0;
}

int LobbyLayout::TableBarLines() const {
    // Rounds down but stays at least 1: 40 tables in 2 columns give 20 lines, and 1 table in 2
    // columns still gives 1.
    int lines = tableList.maxTable / (tableList.column > 0 ? tableList.column : 1);
    return lines > 0 ? lines : 1;
}

int LobbyLayout::UserRowsShown() const {
    // Only whole rows count, so 100 pixels at a line height of 13 give 7. A line height of 0 or
    // less divides by 1 instead.
    const int rows = userList.rectY / (userList.lineHeight > 0 ? userList.lineHeight : 1);
    return rows > 0 ? rows : 0;
}

int LobbyLayout::Place(long long v) {
    // The limits are applied before the cast, so a sum too wide for int stops at the limit instead
    // of wrapping; for that, callers have to add in long long.
    return v < -kPlaceLimit ? -kPlaceLimit : v > kPlaceLimit ? kPlaceLimit : (int)v;
}

int LobbyLayout::Entries(int section, Entry* out) {
    int n = 0;
    auto add = [&](const char16_t* name, int* value, int fallback, int lo, int hi) {
        // There is no bounds check here: kMaxEntries must cover the largest section, the table
        // list with its 22 entries.
        out[n++] = Entry{name, value, fallback, lo, hi};
    };
    // Positions and sizes as read: the places that add them limit them there (Place).
    auto coord = [&](const char16_t* name, int* value, int fallback) {
        add(name, value, fallback, INT_MIN, INT_MAX);
    };
    // Works exactly like coord; the second name only tells sizes from positions in the lists
    // below.
    auto& size = coord;
    auto pair = [&](const char16_t* xName, const char16_t* yName, int* x, int* y, int fallback) {
        coord(xName, x, fallback);
        coord(yName, y, fallback);
    };
    auto box = [&](Box& b, int x, int y, int rectX, int rectY) {
        coord(u"x", &b.x, x);
        coord(u"y", &b.y, y);
        size(u"rect_x", &b.rectX, rectX);
        size(u"rect_y", &b.rectY, rectY);
    };
    auto arrows = [&](Arrows& a) {
        pair(u"arrowup_x", u"arrowup_y", &a.upX, &a.upY, 48);
        pair(u"arrowdown_x", u"arrowdown_y", &a.downX, &a.downY, 48);
        pair(u"arrowup_bg_x", u"arrowup_bg_y", &a.upBgX, &a.upBgY, 48);
        pair(u"arrowdown_bg_x", u"arrowdown_bg_y", &a.downBgX, &a.downBgY, 48);
    };
    auto menu = [&](MenuArea& m) {
        box(m, 0, 0, 0, 0);
        size(u"lineheight", &m.lineHeight, 0);
    };

    switch (section) {
    case kTableListSection: {
        TableList& t = tableList;
        box(t, 5, 29, 93, 120);
        // The lobby divides by row and column.
        add(u"row", &t.row, 2, 1, INT_MAX);
        add(u"column", &t.column, 2, 1, INT_MAX);
        size(u"lineheight", &t.lineHeight, 13);
        // One record per table is made at start: a count, not a size.
        add(u"max_table", &t.maxTable, 40, 0, kMaxTables);
        pair(u"offset1_x", u"offset1_y", &t.offset1X, &t.offset1Y, 48);
        pair(u"offset2_x", u"offset2_y", &t.offset2X, &t.offset2Y, 48);
        arrows(t.arrows);
        pair(u"offsethalo_x", u"offsethalo_y", &t.offsetHaloX, &t.offsetHaloY, 48);
        break;
    }
    case kUserListSection:
        box(userList, 0, 0, 0, 0);
        coord(u"column", &userList.column, 0);
        size(u"lineheight", &userList.lineHeight, 0);
        arrows(userList.arrows);
        break;
    case kInfoAreaSection: {
        InfoArea& a = infoArea;
        box(a, 0, 0, 0, 0);
        size(u"lineheight", &a.lineHeight, 0);
        // num bounds what a chatty server can make the log hold; show is shifted by 16 for the log's scroll
        // bar, which a negative would make undefined.
        add(u"num", &a.num, 0, 0, kMaxInfoLines);
        add(u"show", &a.show, 0, 0, INT_MAX);
        pair(u"btn_w", u"btn_h", &a.btnW, &a.btnH, 0);
        pair(u"btn1_x", u"btn1_y", &a.btn1X, &a.btn1Y, 0);
        pair(u"btn2_x", u"btn2_y", &a.btn2X, &a.btn2Y, 0);
        break;
    }
    case kCommandMenuSection:
        menu(commandMenu);
        break;
    case kSubMenuSection:
        menu(subMenu);
        break;
    case kPageAreaSection:
        box(pageArea, 0, 0, 0, 0);
        break;
    default:
        break;
    }
    return n;
}

int LobbyLayout::ReadSection(int section, int fromFile) {
    // In the order of the section numbers.
    static const char16_t* const kSectionNames[] = {u"Table_List",   u"User_List", u"Info_Area",
                                                    u"Command_Menu", u"Sub_Menu",  u"KWL"};
    static_assert(sizeof kSectionNames / sizeof kSectionNames[0] == kPageAreaSection + 1, "a name per section");
    Entry entries[kMaxEntries];
    const char16_t* sectionName = section >= 0 && section <= kPageAreaSection ? kSectionNames[section] : u"";
    // An unknown section yields no entries, so nothing is stored for it.
    int n = Entries(section, entries);

    TOVIniFile* ini = nullptr;
    if (fromFile && appData) {
        ini = TOVIniFile::Create();
        if (ini) ini->LoadFmFile(appData->dataFolder + u"Lobby.ini");
    }
    // Key names carry a leading i after the backslash: x of the table list is looked up as
    // Table_List\ix.
    TOVString prefix = TOVString(sectionName) + u"\\i";
    for (int i = 0; i < n; ++i) {
        const Entry& e = entries[i];
        // Starting from the fallback means that a key gone from the file resets its figure instead
        // of keeping the earlier value.
        int v = e.fallback;
        TOVString text;
        if (ini && ini->GetKey(prefix + e.name, text) == 0) v = TOVTextUtil::Atoi(text.Text());
        // The limits apply to fallbacks too. A row of 0 in the file becomes 1, which keeps
        // divisions by it defined.
        if (v < e.lo) v = e.lo;
        if (v > e.hi) v = e.hi;
        *e.value = v;
    }
    if (ini) ini->Release();
    return 0;
}
