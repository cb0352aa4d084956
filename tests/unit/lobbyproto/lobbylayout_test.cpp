// Lobby.ini into the layout record: defaults, the "\i" key names, safe ranges, and the shipped file.
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "appdata.h"
#include "lobbylayout.h"

namespace fs = std::filesystem;

namespace {

// Gives each test its own empty folder as the data folder, so the Lobby.ini a test writes there is
// the one its layout reads. The layout is created before any file exists, and a test decides when
// a reader runs.
struct LayoutFixture : ::testing::Test {
    fs::path dir;
    // The layout keeps a pointer to this record, so it has to outlive the layout. TearDown
    // destroys the layout before the fixture's members go.
    AppData data;
    LobbyLayout* layout = nullptr;

    void SetUp() override {
        std::string templ = (fs::temp_directory_path() / "lobbylayout_XXXXXX").string();
        // mkdtemp replaces the six X's in place, so it needs a writable string, and dir can only
        // be set after the call.
        ASSERT_NE(nullptr, mkdtemp(&templ[0]));
        dir = templ;
        data.dataFolder = TOVString::FromUtf8((dir.string() + "/").c_str());
        layout = LobbyLayout::Create(&data);
        ASSERT_NE(nullptr, layout);
    }
    void TearDown() override {
        // The layout is still null when SetUp stopped at an assertion before creating it.
        if (layout) layout->Destroy();
        std::error_code ec;
        // The error code form does not throw, so a failed clean-up cannot fail a test that has
        // passed.
        fs::remove_all(dir, ec);
    }
    // Replaces the whole file, so keys from an earlier call are gone. The stream is a temporary
    // that closes at the end of the statement, which means the text is on disk before a reader
    // runs. Binary mode keeps the line ends as written.
    void WriteIni(const std::string& text) { std::ofstream(dir / "Lobby.ini", std::ios::binary) << text; }
};

// Checks the table list against its defaults. A test that has changed one field puts that field
// back before calling this, so that a failure points at some other field that moved.
void ExpectTableListDefaults(const LobbyLayout::TableList& t) {
    EXPECT_EQ(5, t.x);
    EXPECT_EQ(29, t.y);
    EXPECT_EQ(93, t.rectX);
    EXPECT_EQ(120, t.rectY);
    EXPECT_EQ(2, t.row);
    EXPECT_EQ(2, t.column);
    EXPECT_EQ(13, t.lineHeight);
    EXPECT_EQ(40, t.maxTable);
    // Pointers let one loop check all the offsets and arrow positions, which share the default 48.
    const int* fortyEights[] = {&t.offset1X,     &t.offset1Y,     &t.offset2X,       &t.offset2Y,
                                &t.arrows.upX,   &t.arrows.upY,   &t.arrows.downX,   &t.arrows.downY,
                                &t.arrows.upBgX, &t.arrows.upBgY, &t.arrows.downBgX, &t.arrows.downBgY,
                                &t.offsetHaloX,  &t.offsetHaloY};
    for (const int* v : fortyEights)
        EXPECT_EQ(48, *v);
}

TEST_F(LayoutFixture, WithoutTheFileEveryValueIsItsDefault) {
    // A missing file is not an error: ReadAll still returns 0.
    EXPECT_EQ(0, layout->ReadAll());
    ExpectTableListDefaults(layout->tableList);
    const LobbyLayout::UserList& u = layout->userList;
    for (int v : {u.x, u.y, u.column, u.rectX, u.rectY, u.lineHeight})
        EXPECT_EQ(0, v);
    // The arrows default to 48 as in the table list, although the rest of the user list defaults
    // to 0.
    for (int v : {u.arrows.upX, u.arrows.upY, u.arrows.downX, u.arrows.downY, u.arrows.upBgX, u.arrows.upBgY,
                  u.arrows.downBgX, u.arrows.downBgY})
        EXPECT_EQ(48, v);
    const LobbyLayout::InfoArea& a = layout->infoArea;
    for (int v : {a.x, a.y, a.rectX, a.rectY, a.lineHeight, a.num, a.show, a.btnW, a.btnH, a.btn1X, a.btn1Y,
                  a.btn2X, a.btn2Y})
        EXPECT_EQ(0, v);
    for (const LobbyLayout::MenuArea* m : {&layout->commandMenu, &layout->subMenu})
        for (int v : {m->x, m->y, m->rectX, m->rectY, m->lineHeight})
            EXPECT_EQ(0, v);
    for (int v : {layout->pageArea.x, layout->pageArea.y, layout->pageArea.rectX, layout->pageArea.rectY})
        EXPECT_EQ(0, v);
}

// Create alone already gives the defaults, so a lobby that reads nothing never sees garbage.
TEST_F(LayoutFixture, CreateStartsAtTheDefaults) {
    // The file is there but no reader is called, so the table count must stay 40 and not become
    // 12.
    WriteIni("[Table_List]\nimax_table=12\n");
    ExpectTableListDefaults(layout->tableList);
    EXPECT_EQ(&data, layout->appData);
}

TEST_F(LayoutFixture, OneKeyChangesOnlyItsValue) {
    WriteIni("[Table_List]\nimax_table=12\n");
    layout->ReadTableList();
    EXPECT_EQ(12, layout->tableList.maxTable);
    // Puts the one changed value back to its default, so the helper can show that no other field
    // moved.
    layout->tableList.maxTable = 40;
    ExpectTableListDefaults(layout->tableList);
}

TEST_F(LayoutFixture, MissingMaxTableKeepsTheFileRowAndColumn) {
    // The two sections must not mix: icolumn=4 belongs to the user list, so the table list's
    // column stays at its default 2 while its row becomes 3.
    WriteIni("[Table_List]\nirow=3\n[User_List]\nicolumn=4\n");
    layout->ReadAll();
    EXPECT_EQ(40, layout->tableList.maxTable);
    EXPECT_EQ(3, layout->tableList.row);
    EXPECT_EQ(2, layout->tableList.column);
    EXPECT_EQ(4, layout->userList.column);
}

TEST_F(LayoutFixture, KeysAreReadOnlyWithTheirIPrefix) {
    // Keys without the prefix are ignored even when they stand beside a prefixed one. Here x=77
    // leaves the default 5, inum=5 wins over num=9, and y=3 leaves 0.
    WriteIni("[Table_List]\nx=77\niy=31\n[Info_Area]\nnum=9\ninum=5\n[KWL]\nix=14\ny=3\n");
    layout->ReadAll();
    EXPECT_EQ(5, layout->tableList.x);
    EXPECT_EQ(31, layout->tableList.y);
    EXPECT_EQ(5, layout->infoArea.num);
    EXPECT_EQ(14, layout->pageArea.x);
    EXPECT_EQ(0, layout->pageArea.y);
}

// Each reader reads its own section, from the file as it is at that moment.
TEST_F(LayoutFixture, EachReaderLoadsTheFileForItsSection) {
    WriteIni("[Table_List]\nix=10\n[User_List]\nix=20\n");
    layout->ReadUserList();
    EXPECT_EQ(20, layout->userList.x);
    EXPECT_EQ(5, layout->tableList.x);
    // Both sections change on disk but only the table list is read again. It becomes 11, while the
    // user list keeps 20 from the earlier read and does not pick up 21.
    WriteIni("[Table_List]\nix=11\n[User_List]\nix=21\n");
    layout->ReadTableList();
    EXPECT_EQ(11, layout->tableList.x);
    EXPECT_EQ(20, layout->userList.x);
}

TEST_F(LayoutFixture, NumbersAreDecimalAsAtoiReadsThem) {
    // A leading space and a sign are accepted, and reading stops at the first character that is
    // not a digit: 0x40 gives 0 and 20px gives 20. Text without a number gives 0, not the default,
    // so irect_y=abc yields 0 instead of 120.
    WriteIni("[Table_List]\nix= -7\niy=+12\nirect_x=0x40\nirect_y=abc\nilineheight=20px\n");
    layout->ReadTableList();
    EXPECT_EQ(-7, layout->tableList.x);
    EXPECT_EQ(12, layout->tableList.y);
    EXPECT_EQ(0, layout->tableList.rectX);
    EXPECT_EQ(0, layout->tableList.rectY);
    EXPECT_EQ(20, layout->tableList.lineHeight);
}

// One key with its text in the file and the number expected after reading. The value is kept as
// text so that a case can hold what the file would hold.
struct ValueCase {
    const char* section;
    const char* key;
    const char* value;
    // A function and not a plain field pointer, so that a case can also reach a nested field such
    // as arrows.downBgY with a lambda.
    std::function<int(const LobbyLayout&)> get;
    int want;
};

// Turns a pointer to a field of one section into a getter on the whole layout, so cases from
// different sections fit in one table. The three functions below do the same for their sections.
std::function<int(const LobbyLayout&)> T(int LobbyLayout::TableList::*f) {
    return [f](const LobbyLayout& l) { return l.tableList.*f; };
}
std::function<int(const LobbyLayout&)> U(int LobbyLayout::UserList::*f) {
    return [f](const LobbyLayout& l) { return l.userList.*f; };
}
std::function<int(const LobbyLayout&)> I(int LobbyLayout::InfoArea::*f) {
    return [f](const LobbyLayout& l) { return l.infoArea.*f; };
}
std::function<int(const LobbyLayout&)> K(int LobbyLayout::PageArea::*f) {
    return [f](const LobbyLayout& l) { return l.pageArea.*f; };
}
using TL = LobbyLayout::TableList;
using UL = LobbyLayout::UserList;
using IA = LobbyLayout::InfoArea;
using KA = LobbyLayout::PageArea;

// Writes a file holding just the one key for each case, adding the "i" prefix itself, so cases
// name their keys without it. A mismatch is reported with section, key and value, and the
// remaining cases still run.
void ExpectValues(LayoutFixture& f, const std::vector<ValueCase>& cases) {
    for (const ValueCase& c : cases) {
        f.WriteIni(std::string("[") + c.section + "]\ni" + c.key + "=" + c.value + "\n");
        f.layout->ReadAll();
        EXPECT_EQ(c.want, c.get(*f.layout)) << c.section << "\\i" << c.key << "=" << c.value;
    }
}

// Only divisors, the table count and the log's length are limited when read.
TEST_F(LayoutFixture, HostileValuesAreKeptInSafeRanges) {
    // Row and column are raised to at least 1 because they are divided by. The table count and the
    // number of log lines are held between 0 and their constants, and show is only kept from going
    // below 0.
    ExpectValues(*this,
                 {
                     {"Table_List", "row", "0", T(&TL::row), 1},
                     {"Table_List", "row", "-4", T(&TL::row), 1},
                     {"Table_List", "column", "0", T(&TL::column), 1},
                     {"Table_List", "column", "-2147483648", T(&TL::column), 1},
                     {"Table_List", "max_table", "-5", T(&TL::maxTable), 0},
                     {"Table_List", "max_table", "2147483647", T(&TL::maxTable), LobbyLayout::kMaxTables},
                     {"Info_Area", "num", "-1", I(&IA::num), 0},
                     {"Info_Area", "num", "1000000000", I(&IA::num), LobbyLayout::kMaxInfoLines},
                     {"Info_Area", "show", "-3", I(&IA::show), 0},
                 });
}

// Every other value comes through as read, however far from a screen.
TEST_F(LayoutFixture, WellFormedValuesAreUnchanged) {
    // These cases mark where limiting must stop. Row and show have no upper limit, and a line
    // height of 0 or below passes through, so code that divides by a line height must guard
    // itself, as UserRowsShown does. The lowest int is written as -2147483647 - 1 because
    // 2147483648 does not fit an int literal.
    ExpectValues(*this, {
                            {"Table_List", "row", "1", T(&TL::row), 1},
                            {"Table_List", "row", "2147483647", T(&TL::row), 2147483647},
                            {"Table_List", "column", "5", T(&TL::column), 5},
                            {"Table_List", "max_table", "0", T(&TL::maxTable), 0},
                            {"Table_List", "max_table", "1000", T(&TL::maxTable), 1000},
                            {"Table_List", "lineheight", "0", T(&TL::lineHeight), 0},
                            {"Table_List", "lineheight", "-13", T(&TL::lineHeight), -13},
                            {"Table_List", "rect_x", "-93", T(&TL::rectX), -93},
                            {"Table_List", "x", "2147483647", T(&TL::x), 2147483647},
                            {"Table_List", "y", "-2147483648", T(&TL::y), -2147483647 - 1},
                            {"Table_List", "offset1_x", "-2147483648", T(&TL::offset1X), -2147483647 - 1},
                            {"Table_List", "offsethalo_y", "99999", T(&TL::offsetHaloY), 99999},
                            {"User_List", "lineheight", "-1", U(&UL::lineHeight), -1},
                            {"User_List", "rect_y", "0", U(&UL::rectY), 0},
                            {"User_List", "rect_y", "4000000", U(&UL::rectY), 4000000},
                            {"User_List", "arrowdown_bg_y", "-70000",
                             [](const LobbyLayout& l) { return l.userList.arrows.downBgY; }, -70000},
                            {"Info_Area", "num", "0", I(&IA::num), 0},
                            {"Info_Area", "num", "1000", I(&IA::num), 1000},
                            {"Info_Area", "show", "0", I(&IA::show), 0},
                            {"Info_Area", "show", "2147483647", I(&IA::show), 2147483647},
                            {"Info_Area", "rect_x", "-1", I(&IA::rectX), -1},
                            {"KWL", "y", "-170", K(&KA::y), -170},
                            {"KWL", "x", "50000", K(&KA::x), 50000},
                        });
}

// The fields are set directly, past the limits applied on reading, so the two methods have to hold
// up on their own.
TEST_F(LayoutFixture, ScrollBarDivisorsAreNeverZero) {
    struct Case {
        int maxTable, column;
        int lines;
    } tables[] = {{40, 2, 20}, {41, 2, 20}, {12, 5, 2}, {1, 2, 1}, {0, 2, 1}, {0, 1, 1}};
    // The division rounds down, so 41 tables in 2 columns give 20 lines and 12 in 5 give 2. A
    // result of 0, as for 1 table in 2 columns, is raised to 1.
    for (const Case& c : tables) {
        layout->tableList.maxTable = c.maxTable;
        layout->tableList.column = c.column;
        EXPECT_EQ(c.lines, layout->TableBarLines()) << c.maxTable << "/" << c.column;
    }
    struct Rows {
        int rectY, lineHeight;
        int rows;
    } users[] = {{152, 19, 8},   {160, 19, 8}, {10, 19, 0}, {152, 0, 152},
                 {152, -5, 152}, {0, 0, 0},    {-40, 19, 0}};
    // Only whole rows count: 160 / 19 gives 8, and 10 / 19 gives 0, which is allowed here. A line
    // height of 0 or below counts as 1, so 152 pixels give 152 rows. A negative height gives 0
    // rows, not a negative number.
    for (const Rows& r : users) {
        layout->userList.rectY = r.rectY;
        layout->userList.lineHeight = r.lineHeight;
        EXPECT_EQ(r.rows, layout->UserRowsShown()) << r.rectY << "/" << r.lineHeight;
    }
}

// A lobby without AppData still has a layout to draw with.
TEST(LobbyLayoutCreate, WithoutAppDataTheReadersKeepTheDefaults) {
    // With no AppData there is no data folder to look in, yet ReadAll returns 0 and leaves the
    // defaults as they were.
    LobbyLayout* l = LobbyLayout::Create(nullptr);
    ASSERT_NE(nullptr, l);
    EXPECT_EQ(0, l->ReadAll());
    ExpectTableListDefaults(l->tableList);
    l->Destroy();
}

// A rectangle for checking the layout. With exclusive right and bottom edges, width is simply
// right minus left.
struct Box {
    int left, top, right, bottom; // right and bottom exclusive
    // Shared edges count as inside, so a list may reach the very border of the screen.
    bool Inside(const Box& o) const {
        return left >= o.left && top >= o.top && right <= o.right && bottom <= o.bottom;
    }
    // Touching is not overlapping: a box ending at 98 and one starting at 98 fail the strict
    // comparison.
    bool Overlaps(const Box& o) const {
        return left < o.right && o.left < right && top < o.bottom && o.top < bottom;
    }
};

// The game's own Lobby.ini places the two lists side by side and the log below them, on a 240 x 300 screen
// with the soft keys along the bottom 18 rows.
TEST(ShippedLobbyIni, PlacesTheListsAndTheLogOnTheScreen) {
    AppData data;
    data.dataFolder = TOVString::FromUtf8((std::string(TOV_GAME_DIR) + "/").c_str());
    // Checked first because a missing file would quietly give the defaults, and the failures below
    // would then point at positions and not at the file.
    ASSERT_TRUE(fs::exists(fs::path(TOV_GAME_DIR) / "Lobby.ini"));
    LobbyLayout* l = LobbyLayout::Create(&data);
    l->ReadAll();
    const LobbyLayout::TableList& t = l->tableList;
    const LobbyLayout::UserList& u = l->userList;
    const LobbyLayout::InfoArea& a = l->infoArea;
    // 300 rows less the 18 of the soft keys leave 282.
    Box screen{0, 0, 240, 282};
    Box tables{t.x, t.y, t.x + t.rectX, t.y + t.rectY};
    Box users{u.x, u.y, u.x + u.rectX, u.y + u.rectY};
    Box info{a.x, a.y, a.x + a.rectX, a.y + a.rectY};
    for (const Box* b : {&tables, &users, &info}) {
        EXPECT_TRUE(b->Inside(screen));
        // A section left at its zero defaults would still pass as inside the screen, so each box
        // must also have a real size.
        EXPECT_GT(b->right - b->left, 0);
        EXPECT_GT(b->bottom - b->top, 0);
    }
    EXPECT_FALSE(tables.Overlaps(users));
    EXPECT_FALSE(tables.Overlaps(info));
    EXPECT_FALSE(users.Overlaps(info));
    EXPECT_LT(tables.left, users.left);                         // tables at the left, users at the right
    EXPECT_GE(info.top, std::max(tables.bottom, users.bottom)); // the log below both

    // Whole table cells: the list holds full rows of row items each.
    ASSERT_GT(t.lineHeight, 0);
    // The assertion above ends the test on a line height of 0, before this line divides by it.
    EXPECT_EQ(0, t.rectY % t.lineHeight);
    // In the table list, row is the number of cells side by side: a width of 93 with row 2 gives
    // cells of 46.
    int cellW = t.rectX / t.row;
    // Seat icons of up to 10 x 10 around the centre stay inside their cell.
    const int icon = 10;
    // The icon's full size is allowed on both sides, so the check holds whichever corner or centre
    // the offsets refer to.
    EXPECT_GE(t.offset1X - t.offset2X - icon, 0);
    EXPECT_LE(t.offset1X + t.offset2X + icon, cellW);
    EXPECT_GE(t.offset1Y - t.offset2Y - icon, 0);
    EXPECT_LE(t.offset1Y + t.offset2Y + icon, t.lineHeight);
    // TableBarLines divides by column while the grid fills its rows by row. Were they to differ,
    // the bar would count other lines than the grid has.
    EXPECT_EQ(t.row, t.column); // one bar step is one grid row
    // No last row is left partly filled: 40 tables at 2 a row make exactly 20 rows.
    EXPECT_EQ(0, t.maxTable % t.row);

    EXPECT_GE(l->UserRowsShown(), 4);
    // No user row is cut off at the bottom: 152 pixels hold 8 rows of 19 exactly, while 160 would
    // leave 8 over.
    EXPECT_EQ(0, u.rectY % u.lineHeight);
    EXPECT_GT(u.rectX - 18, 40); // room for a name beside the icon
    // The log's lines are 12 px apart.
    EXPECT_GE(a.show, 3);
    EXPECT_LE(a.show * 12, a.rectY);
    // The log must keep at least as many lines as it shows, or its area could never fill.
    EXPECT_GE(a.num, a.show);

    // Arrows of 8 x 8 on the screen, beside their list, not over the other list.
    for (const LobbyLayout::Arrows* ar : {&t.arrows, &u.arrows}) {
        // Each list has four such positions, both arrows and both backgrounds. An arrow may touch
        // its list: with a list at x 5 and 93 wide, one at x 98 passes.
        for (Box b : {Box{ar->upX, ar->upY, ar->upX + 8, ar->upY + 8},
                      Box{ar->downX, ar->downY, ar->downX + 8, ar->downY + 8},
                      Box{ar->upBgX, ar->upBgY, ar->upBgX + 8, ar->upBgY + 8},
                      Box{ar->downBgX, ar->downBgY, ar->downBgX + 8, ar->downBgY + 8}}) {
            EXPECT_TRUE(b.Inside(screen));
            EXPECT_FALSE(b.Overlaps(tables));
            EXPECT_FALSE(b.Overlaps(users));
            EXPECT_FALSE(b.Overlaps(info));
        }
    }
    l->Destroy();
}

} // namespace
