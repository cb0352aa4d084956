// The information log (wrapping, scrolling in, the full log, its bar and drawing) and the info popup.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "duvucscrollbar.h"
#include "duvuwsengine.h"
#include "lobbyinfopopup.h"
#include "lobbylayout.h"
#include "lobbyrig.h"
#include "roomprotocol.h"
#include "roomtable.h"
#include "roomuser.h"
#include "tablelistgrid.h"
#include "tovcanvas.h"
#include "tovfont.h"
#include "tovimage.h"
#include "userlistgrid.h"

using namespace lobbyrig;

namespace {

const UserKey kOwn(5, 7); // the rig's own key

// Lobby.ini with the log's section replaced.
std::string IniWithInfoArea(const std::string& section) {
    std::string ini = GameLobbyIni();
    size_t from = ini.find("[Info_Area]");
    size_t to = ini.find("[", from + 1);
    EXPECT_NE(std::string::npos, from);
    EXPECT_NE(std::string::npos, to);
    return ini.substr(0, from) + "[Info_Area]\n" + section + "\n" + ini.substr(to);
}

int Width(LobbyRig& rig, const std::string& text) {
    rig.engine.canvas.SetFont(rig.app.fonts[1]);
    return rig.engine.canvas.GetTextExtent(T(text)).x;
}

std::string Repeat(char c, int n) {
    return std::string((size_t)n, c);
}

// A piece of text in one of AppData's fonts.
struct TextRun {
    int font;
    std::string text;
};

int Width(LobbyRig& rig, int font, const std::string& text) {
    rig.engine.canvas.SetFont(rig.app.fonts[font]);
    return rig.engine.canvas.GetTextExtent(T(text)).x;
}

// The runs drawn one after the other from (x, y) on a blank canvas, compared with the lobby's canvas in the
// band from x to right, one text line high: the pixels where one shows text and the other does not, or
// another colour. 0 when the band shows exactly these texts; -1 when the runs light nothing there.
int TextMismatch(LobbyRig& rig, int x, int y, int right, const std::vector<TextRun>& runs) {
    TOVCanvas blank(240, 300);
    blank.Clear(0);
    int at = x, height = 0;
    for (const TextRun& r : runs) {
        blank.SetFont(rig.app.fonts[r.font]);
        blank.DrawText(T(r.text), at, y);
        const TOVPoint e = blank.GetTextExtent(T(r.text));
        at += e.x;
        if (e.y > height) height = e.y;
    }
    std::vector<unsigned short> colours;
    for (int py = y; py < y + height; ++py)
        for (int px = x; px < right; ++px)
            if (unsigned short c = blank.GetPixel(px, py))
                if (std::find(colours.begin(), colours.end(), c) == colours.end()) colours.push_back(c);
    if (colours.empty()) return -1;
    int wrong = 0;
    const TOVCanvas& real = rig.engine.canvas;
    for (int py = y; py < y + height; ++py)
        for (int px = x; px < right; ++px) {
            const unsigned short want = blank.GetPixel(px, py), got = real.GetPixel(px, py);
            const bool gotText = std::find(colours.begin(), colours.end(), got) != colours.end();
            wrong += want ? got != want : gotText;
        }
    return wrong;
}

} // namespace

TEST(LobbyInfoLog, ATextAsWideAsTheLogStaysOneLineAndOneUnitMoreWraps) {
    LobbyRig rig;
    rig.Activate();
    const int width = rig.lobby->GetLayout()->infoArea.rectX;
    int n = 1;
    while (Width(rig, Repeat('m', n + 1)) <= width)
        ++n;
    ASSERT_LE(Width(rig, Repeat('m', n)), width);
    rig.lobby->AddInfoLine(2, 0, T(Repeat('m', n)));
    EXPECT_EQ(1, rig.lobby->GetInfoLog().GetSize());
    rig.lobby->AddInfoLine(2, 7, T(Repeat('m', n + 1)));
    ASSERT_EQ(3, rig.lobby->GetInfoLog().GetSize());
    EXPECT_EQ(Repeat('m', n), rig.LogTexts()[1]);
    EXPECT_EQ("m", rig.LogTexts()[2]);
    EXPECT_EQ(2, rig.lobby->GetInfoLog().GetAt(2)->kind) << "every piece keeps the kind and the param";
    EXPECT_EQ(7, rig.lobby->GetInfoLog().GetAt(2)->param);
}

// Without a width (the key missing) every unit is a line of its own instead of the wrap never ending.
TEST(LobbyInfoLog, EveryWrappedLineTakesAtLeastOneUnit) {
    LobbyRig rig;
    rig.SetLobbyIni(IniWithInfoArea("ix=4\niy=182\nirect_y=96\ninum=1000\nishow=8"));
    rig.Activate();
    ASSERT_EQ(0, rig.lobby->GetLayout()->infoArea.rectX);
    rig.lobby->AddInfoLine(4, 0, u"abcde");
    EXPECT_EQ((std::vector<std::string>{"a", "b", "c", "d", "e"}), rig.LogTexts());
    // A long text from a message neither recurses nor stalls: the log keeps its newest lines.
    rig.lobby->AddInfoLine(4, 0, T(Repeat('z', 10000)));
    EXPECT_EQ(1000, rig.lobby->GetInfoLog().GetSize());
    EXPECT_EQ("z", rig.LastLine());
}

TEST(LobbyInfoLog, AChatLineFromAMessageWrapsIntoLinesOfTheLogsWidth) {
    LobbyRig rig;
    rig.Activate();
    Msg m;
    const std::string text =
        "one two three four five six seven eight nine ten eleven twelve thirteen fourteen";
    m.I(2).I(0).S(T(text)).S(u"Zed").K(UserKey(3, 3)).K(UserKey(-1, -1));
    rig.Send(ChatMessage, m);
    std::vector<std::string> lines = rig.LogTexts();
    ASSERT_GE(lines.size(), 2u);
    std::string joined;
    for (const std::string& l : lines) {
        EXPECT_LE(Width(rig, l), rig.lobby->GetLayout()->infoArea.rectX) << l;
        joined += l;
    }
    EXPECT_EQ("[Zed]" + text, joined);
}

// Lines added by one message scroll in one by one: the first at once, then after 48 and 49 ticks.
TEST(LobbyInfoLog, LinesOfOneMessageScrollInOneByOne) {
    LobbyRig rig;
    rig.SetLobbyIni(IniWithInfoArea("ix=4\niy=182\nirect_x=30\nirect_y=96\ninum=40\nishow=8"));
    rig.Activate();
    Msg m;
    m.I(2).I(0).S(u"aaaaabbbbbcccc").S(u"").K(UserKey(3, 3)).K(UserKey(-1, -1)); // "[]" + 14 units
    rig.Send(ChatMessage, m);
    ASSERT_EQ(3, rig.lobby->GetInfoLog().GetSize()) << "three lines of at most 30 pixels";
    EXPECT_EQ(0, rig.lobby->GetInfoLast());
    int secondAt = -1, thirdAt = -1;
    for (int tick = 1; tick <= 150; ++tick) {
        rig.Tick();
        if (secondAt < 0 && rig.lobby->GetInfoLast() == 1) secondAt = tick;
        if (thirdAt < 0 && rig.lobby->GetInfoLast() == 2) thirdAt = tick;
    }
    EXPECT_EQ(48, secondAt);
    EXPECT_EQ(48 + 49, thirdAt);
    EXPECT_EQ(0, rig.lobby->GetInfoScrollTimer()) << "the timer stops 49 ticks after the last line";
    EXPECT_EQ(0, rig.lobby->GetInfoPending());
}

TEST(LobbyInfoLog, AFullLogDropsItsOldestLineAndKeepsTheBottomLine) {
    LobbyRig rig;
    rig.SetLobbyIni(IniWithInfoArea("ix=4\niy=182\nirect_x=226\nirect_y=96\ninum=3\nishow=2"));
    rig.Activate();
    for (const char16_t* t : {u"one", u"two", u"three"}) {
        rig.lobby->AddInfoLine(4, 0, t);
        rig.Tick(60);
    }
    EXPECT_EQ("three", U8(rig.lobby->GetInfoLog().GetAt(rig.lobby->GetInfoLast())->text));
    rig.lobby->AddInfoLine(4, 0, u"four");
    EXPECT_EQ((std::vector<std::string>{"two", "three", "four"}), rig.LogTexts());
    EXPECT_EQ("four", U8(rig.lobby->GetInfoLog().GetAt(rig.lobby->GetInfoLast())->text));
}

// A notice is made in the storage of the line the full log dropped, larger or smaller than the notice: each
// line holds its own text and nothing of the one before.
TEST(LobbyInfoLog, NoticesInAFullLogHoldOnlyTheirOwnText) {
    LobbyRig rig;
    rig.SetLobbyIni(IniWithInfoArea("ix=4\niy=182\nirect_x=226\nirect_y=96\ninum=3\nishow=2"));
    rig.Activate();
    for (const std::string& t : {Repeat('x', 40), std::string("b"), std::string("c")})
        rig.lobby->AddInfoLine(4, 0, T(t));
    const struct {
        unsigned int code;
        int word0;
        const char16_t* name;
    } steps[] = {{UserEntered, 301, u"Ann"}, {UserEntered, 302, u"Bartholomew"}, {UserLeft, 301, u"Ann"}};
    for (const auto& step : steps) {
        Msg m;
        m.K(UserKey(step.word0, 1)).S(step.name);
        if (step.code == UserEntered) m.S(u"");
        rig.Send(step.code, m);
    }
    const std::vector<std::string> expected = {"[Ann]" + rig.Ui(24), "[Barthol...]" + rig.Ui(24),
                                               "[Ann]" + rig.Ui(25)};
    EXPECT_EQ(expected, rig.LogTexts());
    for (int i = 0; i < rig.lobby->GetInfoLog().GetSize(); ++i)
        EXPECT_EQ((int)expected[(size_t)i].size(), rig.lobby->GetInfoLog().GetAt(i)->text.GetLength()) << i;
}

// ---- a busy room: the log keeps up with its newest lines

namespace {

void SendChat(LobbyRig& rig, const std::string& text) {
    Msg m;
    m.I(2).I(0).S(T(text)).S(u"Zed").K(UserKey(3, 3)).K(UserKey(-1, -1));
    rig.Send(ChatMessage, m);
}

// Renders and compares every row of the log with the line that belongs there when the newest line is on the
// bottom row: the number of rows that show something else (blank rows included).
int RowsNotShowingTheNewest(LobbyRig& rig) {
    rig.Render();
    const TOVRect& r = rig.lobby->GetInfoRect();
    const int show = rig.lobby->GetLayout()->infoArea.show;
    const std::vector<std::string> lines = rig.LogTexts();
    int wrong = 0;
    for (int row = 0; row < show; ++row) {
        const int index = (int)lines.size() - show + row;
        if (index < 0) continue;
        wrong += TextMismatch(rig, r.left + 2, r.top + row * 12, r.right, {{0, lines[(size_t)index]}}) != 0;
    }
    return wrong;
}

// Lines waiting to scroll in: never more than the log shows, however fast they come.
int Waiting(LobbyRig& rig) {
    return rig.lobby->GetInfoLog().GetSize() - 1 - rig.lobby->GetInfoLast();
}

} // namespace

TEST(LobbyInfoLog, ABurstOfLinesEndsWithTheNewestOnView) {
    LobbyRig rig;
    rig.Activate();
    const int show = rig.lobby->GetLayout()->infoArea.show;
    for (int i = 0; i < 100; ++i)
        SendChat(rig, "burst " + std::to_string(i));
    EXPECT_EQ(rig.lobby->GetLayout()->infoArea.num, rig.lobby->GetInfoLog().GetSize());
    EXPECT_LE(Waiting(rig), show);
    EXPECT_GE(rig.lobby->GetInfoLast(), 0);
    rig.Tick(50 * show);
    EXPECT_EQ("[Zed]burst 99", rig.LastLine());
    EXPECT_EQ(0, Waiting(rig));
    EXPECT_EQ(0, RowsNotShowingTheNewest(rig));
}

// Two lines a second for 100 simulated seconds, more than the log scrolls in: it never goes blank and
// never falls further behind than a screenful.
TEST(LobbyInfoLog, ASteadyTwoLinesASecondKeepTheNewestLinesInReach) {
    LobbyRig rig;
    rig.Activate();
    const int show = rig.lobby->GetLayout()->infoArea.show;
    const int ticksPerLine = 1000 / LobbyRig::kFrameMs / 2;
    for (int i = 0; i < 200; ++i) {
        SendChat(rig, "steady " + std::to_string(i));
        ASSERT_LE(Waiting(rig), show) << i;
        ASSERT_GE(rig.lobby->GetInfoLast(), 0) << i;
        if (i >= show && i % 20 == 0) {
            // Every row shows a line: the drawn rows are the show lines up to the bottom one.
            rig.Render();
            const TOVRect& r = rig.lobby->GetInfoRect();
            for (int row = 0; row < show; ++row) {
                const int index = rig.lobby->GetInfoLast() - (show - 1 - row);
                ASSERT_GE(index, 0) << i;
                EXPECT_EQ(0, TextMismatch(rig, r.left + 2, r.top + row * 12, r.right,
                                          {{0, U8(rig.lobby->GetInfoLog().GetAt(index)->text)}}))
                    << "line " << i << ", row " << row;
            }
        }
        rig.Tick(ticksPerLine);
    }
    rig.Tick(50 * show);
    EXPECT_EQ("[Zed]steady 199", rig.LastLine());
    EXPECT_EQ(0, RowsNotShowingTheNewest(rig));
}

// One chat line far longer than the log keeps wraps into more lines than it holds; its end comes on view.
TEST(LobbyInfoLog, OneLineOfThreeThousandUnitsEndsOnView) {
    LobbyRig rig;
    rig.Activate();
    std::string text;
    for (int i = 0; text.size() < 3000; ++i)
        text += std::to_string(i % 10);
    SendChat(rig, text);
    EXPECT_EQ(rig.lobby->GetLayout()->infoArea.num, rig.lobby->GetInfoLog().GetSize());
    EXPECT_LE(Waiting(rig), rig.lobby->GetLayout()->infoArea.show);
    rig.Tick(50 * rig.lobby->GetLayout()->infoArea.show);
    EXPECT_EQ(0, Waiting(rig));
    EXPECT_EQ(text.substr(text.size() - rig.LastLine().size()), rig.LastLine());
    EXPECT_EQ(0, RowsNotShowingTheNewest(rig));
}

TEST(LobbyInfoLog, WithoutAnyLinesKeptOnlyTheNewestStays) {
    LobbyRig rig;
    rig.SetLobbyIni(IniWithInfoArea("ix=4\niy=182\nirect_x=226\nirect_y=96\nishow=2"));
    rig.Activate();
    rig.lobby->AddInfoLine(4, 0, u"one");
    rig.lobby->AddInfoLine(4, 0, u"two");
    EXPECT_EQ((std::vector<std::string>{"two"}), rig.LogTexts());
    rig.Tick(120);
    rig.Render();
}

TEST(LobbyInfoLog, TheBarShowsTheBottomLineBeforeTheNewOneScrollsIn) {
    LobbyRig rig;
    rig.Activate();
    DUVUCScrollBar* bar = rig.lobby->GetMainForm()->infoBar;
    ASSERT_NE(nullptr, bar);
    const int show = rig.lobby->GetLayout()->infoArea.show;
    rig.lobby->AddInfoLine(4, 0, u"one");
    EXPECT_EQ(1, bar->GetMax()) << "at least 1";
    EXPECT_EQ(0, bar->GetPosition());
    EXPECT_EQ((show << 16) / 1, bar->GetBodySize());
    rig.Tick(60);
    rig.lobby->AddInfoLine(4, 0, u"two");
    rig.lobby->AddInfoLine(4, 0, u"three");
    EXPECT_EQ(2, bar->GetMax());
    EXPECT_EQ(1, bar->GetPosition()) << "the bottom line when three came, two already in";
    EXPECT_EQ((show << 16) / 3, bar->GetBodySize());
    EXPECT_EQ(1, rig.lobby->GetInfoLast());
}

// The newest shown line is on the bottom row, older ones above it 12 pixels apart, notices in their colour.
TEST(LobbyInfoLog, DrawsTheShownLinesBottomUpInsideItsArea) {
    LobbyRig rig;
    rig.Activate();
    rig.Tick(20);
    rig.lobby->AddInfoLine(2, 0, u"MMMM");
    rig.lobby->AddInfoLine(4, 0, u"MMMM");
    rig.Tick(60);
    ASSERT_EQ(1, rig.lobby->GetInfoLast());
    rig.Render();
    const TOVRect& r = rig.lobby->GetInfoRect();
    const int show = rig.lobby->GetLayout()->infoArea.show;
    TOVCanvas& c = rig.engine.canvas;
    auto lit = [&](int row, unsigned short colour) {
        int n = 0;
        for (int y = r.top + row * 12; y < r.top + row * 12 + 9; ++y)
            for (int x = r.left + 2; x < r.left + 26; ++x)
                n += c.GetPixel(x, y) == colour;
        return n;
    };
    const unsigned short notice = (unsigned short)rig.lobby->GetUiEngine()->ConvertColor(0xABC6F7);
    EXPECT_GT(lit(show - 1, notice), 10) << "the notice on the bottom row";
    EXPECT_GT(lit(show - 2, 0xFFFF), 10) << "the chat line above it, in white";
    EXPECT_EQ(0, lit(show - 3, 0xFFFF) + lit(show - 3, notice));
    // Dragging the bar to line 0 puts it on the bottom row.
    rig.lobby->GetMainForm()->OnScroll(LobbyMainForm::kInfoBar, 0, 0);
    rig.Render();
    EXPECT_GT(lit(show - 1, 0xFFFF), 10);
}

// ---- the popup

namespace {

struct PopupRoom : ::testing::Test {
    LobbyRig rig;
    void SetUp() override {
        rig.Activate();
        Msg users;
        users.I(7).K(kOwn).I(0).I(0);
        for (int i = 0; i < 6; ++i)
            users.K(UserKey(10 + i, 1)).I(1).I(i % 4);
        rig.Send(UsersList, users);
        const char16_t* names[] = {u"Anna", u"Bo", u"Elevenunits", u"Tenunits10", u"Eve", u"Fay"};
        for (int i = 0; i < 6; ++i) {
            Msg info;
            info.K(UserKey(10 + i, 1)).S(names[i]).I(1).I(0).I(i).I(-1).I(1);
            rig.Send(UserInfo, info);
        }
    }
    void Seat(int table, int users) {
        Msg snap;
        snap.I(0).I(1).I(table).I(users);
        for (int i = 0; i < users; ++i)
            snap.K(UserKey(10 + i, 1));
        rig.Send(TablesSnapshot, snap);
    }
    // Select the row and let the popup count to its end.
    void ShowTable(int table) {
        rig.lobby->GetTablesGrid()->SetItemIndex(table);
        rig.lobby->GetTablesGrid()->ShowItem(table);
        rig.Tick(49);
    }
    unsigned short Colour(unsigned int key) { return rig.lobby->GetImage(key)->GetPixels()[0]; }
};

} // namespace

TEST_F(PopupRoom, AppearsFortyEightTicksAfterTheSelectionStops) {
    Seat(2, 1);
    rig.lobby->GetTablesGrid()->SetItemIndex(2);
    rig.Tick();
    EXPECT_EQ(2, rig.lobby->GetPopupTimer());
    rig.Tick(47);
    EXPECT_EQ(49, rig.lobby->GetPopupTimer());
    rig.Tick();
    EXPECT_EQ(LobbyUI::kPopupShown, rig.lobby->GetPopupTimer());
    // A table nobody sits at has nothing to show.
    rig.lobby->GetTablesGrid()->SetItemIndex(3);
    rig.Tick();
    EXPECT_EQ(0, rig.lobby->GetPopupTimer());
}

// Each seated user's name on a line of its own, 14 pixels apart, between "< " and " >"; a table of more
// than four shows the first four.
TEST_F(PopupRoom, ATablesPopupIsAsHighAsItsNamesNeed) {
    struct Case {
        int users, rows;
    } cases[] = {{1, 3}, {2, 4}, {3, 6}, {4, 7}, {6, 7}};
    const char* names[] = {"Anna", "Bo", "Elevenun...", "Tenunits10"};
    int table = 1; // table 0 is selected already: the popup counts from a change
    for (const Case& c : cases) {
        Seat(table, c.users);
        ShowTable(table);
        rig.Render();
        LobbyInfoPopup* p = rig.lobby->GetInfoPopup();
        EXPECT_EQ(c.rows * 10, p->boxHeight) << c.users << " users";
        const TOVRect& a = p->GetAnchor();
        EXPECT_EQ(a.left + 46, p->boxLeft);
        EXPECT_EQ(a.top, p->boxTop);
        const int shown = c.users < 4 ? c.users : 4;
        int widest = 0;
        for (int j = 0; j < shown; ++j)
            widest = std::max(widest, Width(rig, 0, std::string("< ") + names[j] + " >"));
        EXPECT_EQ((widest / 10 + 1) * 10 + 3, p->boxWidth) << c.users << " users: cells of the centre image";
        EXPECT_EQ(Colour(LobbyInfoPopup::kTopLeft), rig.engine.canvas.GetPixel(p->boxLeft + 1, p->boxTop + 1))
            << "the frame is drawn";
        const int frameRight = p->boxLeft + p->boxWidth - 3; // the box is 3 pixels wider than its cells
        for (int j = 0; j < shown; ++j) {
            const std::vector<TextRun> line = {
                {2, j == 0 ? "< " : "  "}, {0, names[j]}, {2, j == shown - 1 ? " >" : " , "}};
            EXPECT_EQ(0, TextMismatch(rig, a.left + 50, a.top + 6 + 14 * j, frameRight, line))
                << c.users << " users, line " << j;
        }
        ++table;
    }
}

// The popup keeps its texts from frame to frame; a name that changes while it shows is drawn as it is now.
TEST_F(PopupRoom, ANameThatChangesWhileThePopupShowsIsDrawnNew) {
    Seat(1, 2);
    ShowTable(1);
    rig.Render();
    RoomUser* first = rig.lobby->GetListedUser(UserKey(10, 1));
    ASSERT_NE(nullptr, first);
    first->name = u"Zed";
    rig.Render();
    LobbyInfoPopup* p = rig.lobby->GetInfoPopup();
    const TOVRect& a = p->GetAnchor();
    const std::vector<TextRun> line = {{2, "< "}, {0, "Zed"}, {2, " , "}};
    EXPECT_EQ(0, TextMismatch(rig, a.left + 50, a.top + 6, p->boxLeft + p->boxWidth - 3, line));
    EXPECT_EQ((std::max(Width(rig, 0, "< Zed >"), Width(rig, 0, "< Bo >")) / 10 + 1) * 10 + 3, p->boxWidth);
}

TEST(LobbyPopupNames, AreCutAfterTenUnits) {
    EXPECT_EQ("Tenunits10", U8(LobbyInfoPopup::ShownName(u"Tenunits10")));
    EXPECT_EQ("Elevenun...", U8(LobbyInfoPopup::ShownName(u"Elevenunits")));
}

// Four rows of a label in amber and a value in white: the level's text, the chips (in thousands beyond
// +-9999998, none before the information came), the table number (or the text for none) and the value.
TEST_F(PopupRoom, AUsersPopupShowsLevelChipsTableAndValue) {
    rig.lobby->GetTablesGrid()->SetFocused(0);
    rig.lobby->GetUsersGrid()->SetFocused(1);
    rig.lobby->GetUsersGrid()->SetItemIndex(1);
    struct Case {
        int chips, infoNeeded, level, tableId, popupValue;
        std::string levelText, chipsText, tableText;
    } cases[] = {
        {9999998, 0, 3, -1, 0, "L3", "9999998", "none"},  {10000000, 0, 11, 4, 17, "Lv.?", "10000K", "5"},
        {-10000000, 0, 0, 0, -3, "Lv.?", "-10000K", "1"}, {-9999998, 0, 1, 38, 250, "L1", "-9999998", "39"},
        {123456789, 1, 10, 39, 5, "L10", "", "40"},
    };
    for (const Case& c : cases) {
        RoomUser* u = rig.lobby->GetUsersGrid()->GetRowUser(1);
        u->chips = c.chips;
        u->infoNeeded = c.infoNeeded;
        u->level = c.level;
        u->tableId = c.tableId;
        u->popupValue = c.popupValue;
        rig.Tick(50);
        ASSERT_EQ(LobbyUI::kPopupShown, rig.lobby->GetPopupTimer());
        rig.Render();
        LobbyInfoPopup* p = rig.lobby->GetInfoPopup();
        const TOVRect& a = p->GetAnchor();
        const std::string value = std::to_string(c.popupValue);
        // The widest row sizes it, in columns of 10 pixels with room to spare.
        const int widest = std::max(
            {Width(rig, 0, rig.Ui(30)) + Width(rig, 0, rig.Ui(31)), Width(rig, 0, rig.Ui(33) + c.chipsText),
             Width(rig, 0, rig.Ui(34) + c.tableText), Width(rig, 0, rig.Ui(36) + value)});
        const int columns = (widest + 23) / 10;
        EXPECT_EQ(columns * 10, p->boxWidth) << c.chips;
        EXPECT_EQ(70, p->boxHeight);
        EXPECT_EQ(a.top + 2, p->boxTop);
        EXPECT_EQ(a.left, p->boxLeft + p->boxWidth);
        const struct {
            int label;
            std::string value;
        } rows[] = {{30, c.levelText}, {33, c.chipsText}, {34, c.tableText}, {36, value}};
        const int x = a.left - columns * 10 + 10;
        for (int r = 0; r < 4; ++r) {
            const std::vector<TextRun> line = {{2, rig.Ui(rows[r].label)}, {0, rows[r].value}};
            EXPECT_EQ(0, TextMismatch(rig, x, a.top + 10 + 14 * r, p->boxLeft + p->boxWidth, line))
                << c.chips << ", row " << r << ": " << rows[r].value;
        }
    }
}

// The right key in the last column gives the users list the focus between two ticks: its popup shows on
// the 49th tick after the key.
TEST_F(PopupRoom, AFocusMoveShowsTheNewListsPopupOnTheFortyNinthTick) {
    rig.lobby->GetTablesGrid()->SetItemIndex(1); // the second of two columns: nobody seated there
    rig.Tick(60);
    ASSERT_EQ(0, rig.lobby->GetPopupTimer());
    rig.lobby->HandleInput(KeyPress, 7);
    ASSERT_EQ(1, rig.lobby->GetUsersGrid()->IsFocused());
    EXPECT_EQ(1, rig.lobby->GetPopupTimer());
    rig.Tick(48);
    EXPECT_EQ(49, rig.lobby->GetPopupTimer());
    rig.Tick();
    EXPECT_EQ(LobbyUI::kPopupShown, rig.lobby->GetPopupTimer());
}

TEST_F(PopupRoom, APressInsideTheLastBoxIsTakenAndHidesIt) {
    Seat(1, 2);
    ShowTable(1);
    rig.Render();
    LobbyInfoPopup* p = rig.lobby->GetInfoPopup();
    const int x = p->boxLeft + 1, y = p->boxTop + 1;
    const unsigned long inside = (unsigned long)x | ((unsigned long)y << 16);
    const unsigned long edge = (unsigned long)p->boxLeft | ((unsigned long)y << 16);
    EXPECT_EQ(0, p->HitTest(PointerDown, edge)) << "strictly inside";
    EXPECT_EQ(0, p->HitTest(KeyPress, inside));
    EXPECT_EQ(1, p->HitTest(PointerDown, inside));
    const int selected = rig.lobby->GetTablesGrid()->GetItemIndex();
    rig.Take();
    rig.lobby->HandleMsg(PointerDown, (unsigned int)inside);
    EXPECT_EQ(0, rig.lobby->GetPopupTimer());
    EXPECT_EQ(selected, rig.lobby->GetTablesGrid()->GetItemIndex()) << "the press went no further";
    EXPECT_TRUE(rig.Take().empty()) << "no choice of the table under it";
    EXPECT_EQ(0, p->HitTest(PointerDown, inside)) << "hidden";

    // While the next popup still counts, a press in the box last drawn is taken as well: it does not reach
    // the table under it.
    Seat(2, 1);
    rig.lobby->GetTablesGrid()->SetItemIndex(2);
    rig.Tick();
    ASSERT_GT(rig.lobby->GetPopupTimer(), 0);
    ASSERT_LT(rig.lobby->GetPopupTimer(), LobbyUI::kPopupShown);
    EXPECT_EQ(1, p->HitTest(PointerDown, inside));
    rig.lobby->HandleMsg(PointerDown, (unsigned int)inside);
    EXPECT_EQ(0, rig.lobby->GetPopupTimer());
    EXPECT_EQ(2, rig.lobby->GetTablesGrid()->GetItemIndex()) << "table 1 under the press is not selected";
}

// A package without the popup's cell image (or with the pieces missing) shows no popup and no box.
TEST(LobbyPopupImages, WithoutTheCellImageNothingIsDrawnAndNothingHit) {
    LobbyRig rig;
    std::string src = TestPackageSource();
    const std::string centre = "image 0x6F7E5D89";
    size_t at = src.find(centre);
    ASSERT_NE(std::string::npos, at);
    src.erase(at, src.find('\n', at) - at + 1);
    rig.SetPackage(src);
    rig.Activate();
    Msg users;
    users.I(2).K(kOwn).I(0).I(0).K(UserKey(10, 1)).I(1).I(0);
    rig.Send(UsersList, users);
    Msg snap;
    snap.I(0).I(1).I(1).I(1).K(UserKey(10, 1));
    rig.Send(TablesSnapshot, snap);
    rig.lobby->GetTablesGrid()->SetItemIndex(1);
    rig.Tick(50);
    ASSERT_EQ(LobbyUI::kPopupShown, rig.lobby->GetPopupTimer());
    rig.Render();
    EXPECT_EQ(0, rig.lobby->GetInfoPopup()->boxWidth);
    EXPECT_EQ(0, rig.lobby->GetInfoPopup()->HitTest(PointerDown, 100 | (60 << 16)));
}

// The ring keeps the lines in order through drops, reuse of the dropped slots and growth while it wraps.
TEST(InfoLogRing, KeepsTheOrderThroughDropsAndGrowth) {
    InfoLog log;
    std::vector<std::string> want;
    int next = 0;
    auto add = [&] {
        const int at = log.Add();
        ASSERT_EQ((int)want.size(), at);
        EXPECT_EQ(0, log.GetAt(at)->kind); // a reused slot starts as a new line
        EXPECT_EQ(0, log.GetAt(at)->text.GetSize());
        log.GetAt(at)->kind = 3;
        log.GetAt(at)->param = next;
        log.GetAt(at)->text = TOVString(next, 1);
        want.push_back(std::to_string(next++));
    };
    auto drop = [&] {
        EXPECT_EQ(want.front(), U8(log.DropFirst()));
        want.erase(want.begin());
    };
    // A full log of 4 drops one before each new line (the slots wrap), then a fifth line makes it grow.
    for (int i = 0; i < 4; ++i)
        add();
    for (int i = 0; i < 6; ++i) {
        drop();
        add();
    }
    add();
    add();
    drop();
    add();
    ASSERT_EQ((int)want.size(), log.GetSize());
    for (int i = 0; i < log.GetSize(); ++i) {
        EXPECT_EQ(want[i], U8(log.GetAt(i)->text)) << i;
        EXPECT_EQ(std::stoi(want[i]), log.GetAt(i)->param) << i;
    }
    while (log.GetSize() > 0)
        drop();
    EXPECT_EQ(0, log.DropFirst().GetSize());
    add();
    EXPECT_EQ(want[0], U8(log.GetAt(0)->text));
}
