#include "lobbylayout.h"

#include <climits>
#include <new>

#include "appdata.h"
#include "tovinifile.h"
#include "tovstring.h"
#include "tovtextutil.h"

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
    ReadTableList();
    ReadUserList();
    ReadInfoArea();
    ReadCommandMenu();
    ReadSubMenu();
    ReadPageArea();
    return 0;
}

int LobbyLayout::TableBarLines() const {
    int lines = tableList.maxTable / (tableList.column > 0 ? tableList.column : 1);
    return lines > 0 ? lines : 1;
}

int LobbyLayout::UserRowsShown() const {
    const int rows = userList.rectY / (userList.lineHeight > 0 ? userList.lineHeight : 1);
    return rows > 0 ? rows : 0;
}

int LobbyLayout::Place(long long v) {
    return v < -kPlaceLimit ? -kPlaceLimit : v > kPlaceLimit ? kPlaceLimit : (int)v;
}

int LobbyLayout::Entries(int section, Entry* out, const char16_t** sectionName) {
    int n = 0;
    auto add = [&](const char16_t* name, int* value, int fallback, int lo, int hi) {
        out[n++] = Entry{name, value, fallback, lo, hi};
    };
    // Positions and sizes as read: the places that add them limit them there (Place).
    auto coord = [&](const char16_t* name, int* value, int fallback) {
        add(name, value, fallback, INT_MIN, INT_MAX);
    };
    auto& size = coord;
    auto arrows = [&](Arrows& a) {
        coord(u"arrowup_x", &a.upX, 48);
        coord(u"arrowup_y", &a.upY, 48);
        coord(u"arrowdown_x", &a.downX, 48);
        coord(u"arrowdown_y", &a.downY, 48);
        coord(u"arrowup_bg_x", &a.upBgX, 48);
        coord(u"arrowup_bg_y", &a.upBgY, 48);
        coord(u"arrowdown_bg_x", &a.downBgX, 48);
        coord(u"arrowdown_bg_y", &a.downBgY, 48);
    };
    auto menu = [&](MenuArea& m) {
        coord(u"x", &m.x, 0);
        coord(u"y", &m.y, 0);
        size(u"rect_x", &m.rectX, 0);
        size(u"rect_y", &m.rectY, 0);
        size(u"lineheight", &m.lineHeight, 0);
    };

    switch (section) {
    case kTableListSection: {
        *sectionName = u"Table_List";
        TableList& t = tableList;
        coord(u"x", &t.x, 5);
        coord(u"y", &t.y, 29);
        size(u"rect_x", &t.rectX, 93);
        size(u"rect_y", &t.rectY, 120);
        // The lobby divides by row and column.
        add(u"row", &t.row, 2, 1, INT_MAX);
        add(u"column", &t.column, 2, 1, INT_MAX);
        size(u"lineheight", &t.lineHeight, 13);
        // One record per table is made at start: a count, not a size.
        add(u"max_table", &t.maxTable, 40, 0, kMaxTables);
        coord(u"offset1_x", &t.offset1X, 48);
        coord(u"offset1_y", &t.offset1Y, 48);
        coord(u"offset2_x", &t.offset2X, 48);
        coord(u"offset2_y", &t.offset2Y, 48);
        arrows(t.arrows);
        coord(u"offsethalo_x", &t.offsetHaloX, 48);
        coord(u"offsethalo_y", &t.offsetHaloY, 48);
        break;
    }
    case kUserListSection: {
        *sectionName = u"User_List";
        UserList& u = userList;
        coord(u"x", &u.x, 0);
        coord(u"y", &u.y, 0);
        coord(u"column", &u.column, 0);
        size(u"rect_x", &u.rectX, 0);
        size(u"rect_y", &u.rectY, 0);
        size(u"lineheight", &u.lineHeight, 0);
        arrows(u.arrows);
        break;
    }
    case kInfoAreaSection: {
        *sectionName = u"Info_Area";
        InfoArea& a = infoArea;
        coord(u"x", &a.x, 0);
        coord(u"y", &a.y, 0);
        size(u"rect_x", &a.rectX, 0);
        size(u"rect_y", &a.rectY, 0);
        size(u"lineheight", &a.lineHeight, 0);
        // num bounds what a chatty server can make the log hold; show is shifted by 16 for the log's scroll
        // bar, which a negative would make undefined.
        add(u"num", &a.num, 0, 0, kMaxInfoLines);
        add(u"show", &a.show, 0, 0, INT_MAX);
        size(u"btn_w", &a.btnW, 0);
        size(u"btn_h", &a.btnH, 0);
        coord(u"btn1_x", &a.btn1X, 0);
        coord(u"btn1_y", &a.btn1Y, 0);
        coord(u"btn2_x", &a.btn2X, 0);
        coord(u"btn2_y", &a.btn2Y, 0);
        break;
    }
    case kCommandMenuSection:
        *sectionName = u"Command_Menu";
        menu(commandMenu);
        break;
    case kSubMenuSection:
        *sectionName = u"Sub_Menu";
        menu(subMenu);
        break;
    case kPageAreaSection:
        *sectionName = u"KWL";
        coord(u"x", &pageArea.x, 0);
        coord(u"y", &pageArea.y, 0);
        size(u"rect_x", &pageArea.rectX, 0);
        size(u"rect_y", &pageArea.rectY, 0);
        break;
    default:
        *sectionName = u"";
        break;
    }
    return n;
}

int LobbyLayout::ReadSection(int section, int fromFile) {
    Entry entries[kMaxEntries];
    const char16_t* sectionName = u"";
    int n = Entries(section, entries, &sectionName);

    TOVIniFile* ini = nullptr;
    if (fromFile && appData) {
        ini = TOVIniFile::Create();
        if (ini) ini->LoadFmFile(appData->dataFolder + u"Lobby.ini");
    }
    TOVString prefix = TOVString(sectionName) + u"\\i";
    for (int i = 0; i < n; ++i) {
        const Entry& e = entries[i];
        int v = e.fallback;
        TOVString text;
        if (ini && ini->GetKey(prefix + e.name, text) == 0) v = TOVTextUtil::Atoi(text.Text());
        if (v < e.lo) v = e.lo;
        if (v > e.hi) v = e.hi;
        *e.value = v;
    }
    if (ini) ini->Release();
    return 0;
}
