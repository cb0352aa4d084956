// The lobby's main form over the built package: the logo by language, the three scroll bars, dragging them,
// input handed to the lobby, and the lobby's drawing between the form's nodes and later forms.
#include "uwpcompiler.h"
#include "duvucscrollbar.h"
#include "lobbyfixture.h"
#include "tovimage.h"

namespace {

int Visible(LobbyMainForm* f, int id) {
    DUVUCNode* n = f->FindNode(id);
    return n ? n->IsVisible() : -1;
}

} // namespace

TEST_F(FormTest, TheLogoOfTheLanguageIsShown) {
    const struct {
        int language, english, other;
    } cases[] = {{1, 1, 0}, {2, 0, 1}, {3, 1, 0}, {4, 1, 0}, {0, 1, 0}};
    for (const auto& c : cases) {
        app.language = c.language;
        LobbyMainForm* f = OpenMainForm();
        ASSERT_NE(nullptr, f);
        EXPECT_EQ(c.english, Visible(f, LobbyMainForm::kLogoNode)) << c.language;
        EXPECT_EQ(c.other, Visible(f, LobbyMainForm::kLogoNodeLanguage2)) << c.language;
        f->CloseForm(0);
        Advance(10);
    }
}

TEST_F(FormTest, TheBarsStartAtTheTopWithTheVisibleShareOfTheirList) {
    LobbyMainForm* f = OpenMainForm();
    ASSERT_NE(nullptr, f);
    ASSERT_TRUE(f->tablesBar && f->usersBar && f->infoBar);
    const LobbyLayout::TableList& t = lobby->layout->tableList;
    const int lines = t.maxTable / t.column;
    EXPECT_EQ(lines - 1, f->tablesBar->GetMax());
    EXPECT_EQ(t.row * 65536 / lines, f->tablesBar->GetBodySize());
    for (DUVUCScrollBar* b : {f->usersBar, f->infoBar}) {
        EXPECT_EQ(0, b->GetMax());
        EXPECT_EQ(65536, b->GetBodySize());
    }
    for (DUVUCScrollBar* b : {f->tablesBar, f->usersBar, f->infoBar}) {
        EXPECT_EQ(0, b->GetPosition());
        EXPECT_EQ(1, b->IsEnabled());
        EXPECT_EQ(static_cast<ScrollBarObserver*>(f), b->scrollObserver);
    }
    EXPECT_NE(nullptr, f->userCountLabel);
    EXPECT_NE(nullptr, f->chipsLabel);
}

TEST_F(FormTest, FewerTablesThanOneBarStepStillGiveTheBarOneLine) {
    lobby->layout->tableList.maxTable = 1; // below column: max_table / column would be 0
    LobbyMainForm* f = OpenMainForm();
    ASSERT_NE(nullptr, f);
    EXPECT_EQ(0, f->tablesBar->GetMax());
    EXPECT_EQ(lobby->layout->tableList.row * 65536, f->tablesBar->GetBodySize());
}

TEST_F(FormTest, DraggingTheTablesBarShowsThatStepOfTheList) {
    LobbyMainForm* f = OpenMainForm();
    lobby->BuildGrids();
    // The shipped layout: 40 tables, two per row and per bar step, four rows in view.
    const LobbyLayout::TableList& t = lobby->layout->tableList;
    ASSERT_EQ(40, t.maxTable);
    ASSERT_EQ(2, t.row);
    ASSERT_EQ(2, t.column);
    ASSERT_EQ(4, lobby->tables->GetLineNum());
    const struct {
        int position, top; // the list's top item after the drag, from top item 2
    } cases[] = {
        {0, 0},   // item 0: up to the first row
        {3, 2},   // item 6 is already in view
        {10, 14}, // item 20 on the last row in view
        {19, 32}, // the last step: items 32 to 39
        {20, 2},  // item 40 is past the last table: nothing
        {-1, 2},  {0x40000000, 2},
    };
    for (const auto& c : cases) {
        lobby->tables->SetTopIndex(2);
        lobby->tables->SetItemIndex(3);
        lobby->popupTimer = 50;
        EXPECT_EQ(0, f->OnScroll(LobbyMainForm::kTablesBar, c.position, 0));
        EXPECT_EQ(c.top, lobby->tables->GetTopIndex()) << c.position;
        EXPECT_EQ(3, lobby->tables->GetItemIndex()); // the selection stays
        EXPECT_EQ(0, lobby->popupTimer);
    }
}

TEST_F(FormTest, DraggingTheUsersBarShowsThatRowAndTheLogBarThatLine) {
    LobbyMainForm* f = OpenMainForm();
    lobby->BuildGrids();
    for (int w = 1; w <= 30; ++w)
        lobby->users->AddUser(w, w, TOVString(u"Someone"));
    lobby->popupTimer = 20;
    f->OnScroll(LobbyMainForm::kUsersBar, 25, 0);
    EXPECT_TRUE(lobby->users->IsItemVisible(25));
    EXPECT_EQ(0, lobby->popupTimer);
    const int top = lobby->users->GetTopIndex();
    f->OnScroll(LobbyMainForm::kUsersBar, 31, 0); // past the last row
    EXPECT_EQ(top, lobby->users->GetTopIndex());

    for (int i = 0; i < 5; ++i)
        lobby->AddLogLine(4, TOVString(u"line"));
    lobby->popupTimer = 20;
    const struct { int position, last; } cases[] = {{2, 2}, {0, 0}, {5, 0}, {-1, 0}, {4, 4}};
    lobby->infoLast = 0;
    for (const auto& c : cases) {
        f->OnScroll(LobbyMainForm::kInfoBar, c.position, 0);
        EXPECT_EQ(c.last, lobby->infoLast) << c.position;
    }
    EXPECT_EQ(20, lobby->popupTimer); // the log's bar leaves the popup alone
    f->OnScroll(4242, 1, 0);
    EXPECT_EQ(20, lobby->popupTimer);
}

TEST_F(FormTest, ABarDraggedWithThePointerReachesTheList) {
    LobbyMainForm* f = OpenMainForm();
    lobby->BuildGrids();
    Advance(400);
    // The bottom of the tables bar is its last step.
    TOVRect r = f->tablesBar->GetScreenRect();
    Press(r.left + 2, r.bottom);
    EXPECT_EQ(f->tablesBar->GetMax(), f->tablesBar->GetPosition());
    EXPECT_TRUE(lobby->tables->IsItemVisible(lobby->layout->tableList.maxTable - 1));
}

TEST_F(FormTest, EveryMessageOfTheEngineGoesToTheLobbysLists) {
    LobbyMainForm* f = OpenMainForm();
    Advance(400);
    Key(5);
    Key(1);
    engine->HandleMsg(0x80000022u, 0x88, 0);
    Press(60, 60);
    EXPECT_EQ(0, f->HandleFormMsg(0x12345678u, 9, 77));
    const std::vector<std::string> inputs = {"input 80000002 5", "input 80000002 1", "input 80000022 136",
                                             "input 80000004 3932220", "input 12345678 9"};
    std::vector<std::string> got;
    for (const std::string& c : lobby->calls)
        if (c.rfind("input", 0) == 0) got.push_back(c);
    EXPECT_EQ(inputs, got);
}

TEST_F(FormTest, TheFormsKeysAreTouchTargetsThatKeepNoFocus) {
    OpenMainForm();
    Advance(400);
    DUVUCNode* menuKey = lobby->mainForm->FindNode(1002);
    Press(10, 290); // the menu soft key
    EXPECT_EQ(0, menuKey->IsFocused());
    Key(1); // select then belongs to the lists, not to the key pressed before
    int menuCommands = 0;
    for (const std::string& c : lobby->calls)
        menuCommands += c == "command 1002 1";
    EXPECT_EQ(1, menuCommands);
    EXPECT_EQ("input 80000002 1", lobby->calls.back());
    Press(236, 26); // the users list's up arrow
    EXPECT_EQ("command 1006 1", lobby->calls[lobby->calls.size() - 2]);
}

TEST_F(FormTest, TheCountersShowTheRoomAndTheOwnChips) {
    LobbyMainForm* f = OpenMainForm();
    lobby->BuildGrids();
    Advance(400);
    // The chips in at most seven characters: 1250000 still fits whole, at width 6 it would be 1250K.
    const struct {
        int users, chips;
        const char16_t* count;
        const char16_t* shown;
    } cases[] = {{13, 1250000, u"13", u"1250000"},
                 {0, 0, u"0", u"0"},
                 {1, -42, u"1", u"-42"},
                 {250, 12345678, u"250", u"12345K"},
                 {1000, 2000000000, u"1000", u"2000M"}};
    for (const auto& c : cases) {
        lobby->roomUserCount = c.users;
        lobby->own->chips = c.chips;
        engine->Render();
        EXPECT_TRUE(f->userCountLabel->GetText() == c.count) << c.users;
        EXPECT_TRUE(f->chipsLabel->GetText() == c.shown) << c.chips;
    }
}

TEST_F(FormTest, TheListsLieOverTheFormAndUnderLaterForms) {
    LobbyMainForm* f = OpenMainForm();
    lobby->BuildGrids();
    Advance(400);
    const LobbyLayout::TableList& t = lobby->layout->tableList;
    RoomUser* u = lobby->users->GetRowUser(lobby->users->AddUser(30, 3, TOVString(u"Ann")));
    u->seat = 1;
    lobby->tables->GetTable(5)->AddUser(u);
    lobby->tablesFocused = 0; // no halo under the icon
    // Seat 1 of table 5: right of the centre of the second cell of the third row.
    TOVImage* icon = engine->GetImage(TableListGrid::kOtherIcon);
    const int cellW = t.rectX / t.row;
    const int x = t.x + cellW + t.offset1X + t.offset2X + icon->width / 2;
    const int y = t.y + 2 * t.lineHeight + t.offset1Y;
    canvas->Clear(0);
    engine->Render();
    const unsigned short withIcon = Px(x, y);
    lobby->tables->GetTable(5)->RemoveAllUsers();
    canvas->Clear(0);
    engine->Render();
    EXPECT_NE(withIcon, Px(x, y)); // the icon was drawn over the form's background

    // A dialog opened later covers the list.
    lobby->tables->GetTable(5)->AddUser(u);
    DUVUCForm* quit = FormBase::Build(engine, 2);
    ASSERT_NE(nullptr, quit);
    quit->ShowForm(0, nullptr);
    quit->Release();
    Advance(10);
    const TOVRect box = quit->FindNode(3005)->GetScreenRect(); // the question's box
    ASSERT_TRUE(x > box.left && x < box.right && y > box.top && y < box.bottom);
    canvas->Clear(0);
    engine->Render();
    EXPECT_EQ(TOVCanvas::FromRgb24(0x0A1A4A), Px(box.left + 3, box.top + 40));
    EXPECT_NE(withIcon, Px(x, y));
    int draws = 0;
    for (const std::string& c : lobby->calls)
        draws += c == "draw";
    EXPECT_EQ(3, draws);
    (void)f;
}

TEST_F(FormTest, AFrameWithoutCountersOrBarsStillDraws) {
    UwpCompiler::Result r = UwpCompiler::Compile("package \"Bare.UWP\"\nframe 1001 0 0 240 300 bg 0x102030\n"
                                                 "  label 1010 0 0 10 10\n",
                                                 "bare.uwps");
    ASSERT_TRUE(r.ok) << r.error;
    ASSERT_EQ(0, engine->LoadPackageBytes(r.bytes.data(), (int)r.bytes.size(), host.dataFolder));
    LobbyMainForm* f = OpenMainForm();
    ASSERT_NE(nullptr, f);
    EXPECT_EQ(nullptr, f->tablesBar); // 1010 is a label here, not a bar
    EXPECT_EQ(nullptr, f->usersBar);
    EXPECT_EQ(nullptr, f->userCountLabel);
    EXPECT_EQ(nullptr, f->chipsLabel);
    lobby->BuildGrids();
    Advance(400);
    engine->Render();
    EXPECT_EQ("draw", lobby->calls.back());
    EXPECT_EQ(0, f->OnScroll(LobbyMainForm::kTablesBar, 1, 0));
}

TEST_F(FormTest, WithoutItsLobbyTheFormOnlyDrawsItsNodes) {
    LobbyMainForm* f = OpenMainForm();
    f->lobby = nullptr;
    Advance(400);
    canvas->Clear(0);
    engine->Render();
    EXPECT_EQ(0, f->HandleFormMsg(0x80000002u, 5, 0));
    EXPECT_EQ(0, f->OnScroll(LobbyMainForm::kInfoBar, 0, 0));
    EXPECT_EQ(1, f->OnNodeEvent(1002, 1, 0));
    EXPECT_TRUE(lobby->calls.empty());
}
