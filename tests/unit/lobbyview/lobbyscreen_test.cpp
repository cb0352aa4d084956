// The whole lobby screen: the main form of the built package with both lists filled, the arrows, a selection
// halo and the information log, compared with tests/unit/lobbyview/ref/lobby.png. After a change of the look,
// refresh it with
//   TOV_REFRESH_REFS=1 ./build/default/tests/test_lobbyview --gtest_filter='*Screenshot*'
// and look at the new picture before committing it.
#include "duvucscrollbar.h"
#include "formbase.h"
#include "lobbyfixture.h"

namespace {

struct Listed {
    const char16_t* name;
    int word0, status, kind, blocked, isFriend;
};

const Listed kRoom[] = {
    {u"Marlowe", 11, 2, 1, 0, 1}, {u"Ingrid", 12, 1, 0, 0, 0},  {u"Tobias", 13, 0, 1, 0, 0},
    {u"Sunny", 14, 2, 0, 0, 0},   {u"Kestrel", 15, 1, 1, 0, 1}, {u"Vance", 16, 0, 0, 1, 0},
    {u"Odette", 17, 0, 1, 0, 1},  {u"Rafa", 18, 2, 1, 0, 0},    {u"Lumi", 19, 0, 0, 0, 0},
    {u"Brandt", 20, 1, 1, 0, 0},  {u"Zofia", 21, 0, 1, 0, 0},   {u"Quill", 22, 2, 0, 0, 1},
};

// Tables and who sits where: {table, word0 of the user or 7 for the own user, seat}.
const int kSeating[][3] = {{0, 11, 0}, {0, 14, 1}, {0, 18, 2}, {0, 22, 3}, {1, 7, 0},  {1, 12, 1},
                           {2, 15, 3}, {2, 20, 0}, {3, 16, 2}, {5, 13, 1}, {6, 17, 0}, {6, 19, 2}};

} // namespace

TEST_F(FormTest, ScreenshotOfTheLobbyWithBothListsFilled) {
    app.language = 1;
    LobbyMainForm* form = OpenMainForm();
    ASSERT_NE(nullptr, form);
    lobby->BuildGrids();
    lobby->own->name = u"You";
    lobby->users->SetItemText(0, TOVString(u"    You"));
    lobby->own->chips = 1250000;
    lobby->own->status = RoomUserSeated;
    for (const Listed& l : kRoom) {
        int row = lobby->users->AddUser(l.word0, l.word0 * 10, TOVString(l.name));
        RoomUser* u = lobby->users->GetRowUser(row);
        u->status = l.status;
        u->kind = l.kind;
        u->blocked = l.blocked;
        if (l.isFriend) host.friends.Befriend(l.word0, l.word0 * 10);
    }
    app.LoadFriends(); // as a lobby start does
    for (const auto& s : kSeating) {
        RoomUser* u = s[1] == 7 ? lobby->own : lobby->users->GetUser(s[1], s[1] * 10);
        ASSERT_NE(nullptr, u);
        u->seat = s[2];
        lobby->tables->GetTable(s[0])->AddUser(u);
    }
    lobby->users->SortUsers(&app);
    lobby->roomUserCount = 13;
    lobby->tables->SetItemIndex(2);
    lobby->AddLogLine(4, TOVString(u"[Kestrel] has entered the room."));
    lobby->AddLogLine(2, TOVString(u"[Marlowe]Hello everyone!"));
    lobby->AddLogLine(3, TOVString(u"[Sunny]Nice hand!"));
    lobby->AddLogLine(1, TOVString(u"[Ingrid]Join my table?"));
    lobby->AddLogLine(4, TOVString(u"[Odette] invites you to table 7"));
    lobby->AddLogLine(2, TOVString(u"[Rafa]Anyone up for a hand?"));

    // The bars as the room messages leave them: 13 users with 10 rows in view, 6 log lines with 8 shown.
    form->usersBar->SetMax(12);
    form->usersBar->SetBodySize((10 << 16) / 13);
    form->infoBar->SetMax(5);
    form->infoBar->SetBodySize((8 << 16) / 6);
    form->infoBar->SetPosition(5);

    Advance(400); // the form has moved in
    canvas->Clear(0);
    engine->Render(); // the labels take their texts on the first drawing
    canvas->Clear(0);
    engine->Render();
    CompareWithReference(canvas, "lobby");
}

// Soft keys sent out while the main form is still sliding in go below the screen, not to the form's top, and
// come back to the bar: the screen is the same as for keys sent out once the form is in place.
TEST_F(FormTest, SoftKeysSentOutDuringTheFormsSlideStayOffTheTitleBar) {
    LobbyMainForm* form = OpenMainForm();
    ASSERT_NE(nullptr, form);
    auto render = [&]() {
        for (int i = 0; i < 2; ++i) { // the labels take their texts on the first drawing
            canvas->Clear(0);
            engine->Render();
        }
        return std::vector<unsigned short>(canvas->GetPixels(0, 0), canvas->GetPixels(0, 0) + 240 * 300);
    };
    auto slide = [&](int out) {
        for (int id : {1002, 1003}) {
            DUVUCNode* n = form->FindNode(id);
            ASSERT_NE(nullptr, n);
            out ? n->MoveOut(0, 1) : n->MoveIn(0, 1);
        }
    };
    Advance(20); // the form has barely started on its way up
    slide(1);
    Advance(400);
    const std::vector<unsigned short> early = render();
    slide(0);
    Advance(400);
    EXPECT_EQ(282, form->FindNode(1002)->GetScreenRect().top);
    EXPECT_EQ(282, form->FindNode(1003)->GetScreenRect().top);
    slide(1);
    Advance(400);
    const std::vector<unsigned short> late = render();
    int firstDiff = -1;
    for (size_t i = 0; i < late.size() && firstDiff < 0; ++i)
        if (late[i] != early[i]) firstDiff = (int)i;
    EXPECT_EQ(-1, firstDiff) << "first difference at (" << firstDiff % 240 << ", " << firstDiff / 240 << ")";
}

// The quit question over the lobby: its own keys, labelled, where the soft keys were, the safe one marked.
TEST_F(FormTest, ScreenshotOfTheQuitQuestion) {
    app.language = 1;
    ASSERT_NE(nullptr, OpenMainForm());
    lobby->BuildGrids();
    Advance(400);
    DUVUCForm* quit = FormBase::Build(engine, 2);
    ASSERT_NE(nullptr, quit);
    quit->ShowForm(200, nullptr);
    quit->Release();
    Advance(400);
    DUVUCForm* top = engine->GetTopForm();
    ASSERT_NE(nullptr, top);
    struct {
        int id, left, focused;
    } keys[] = {{3001, 0, 0}, {3002, 176, 1}};
    for (auto& k : keys) {
        DUVUCNode* n = top->FindNode(k.id);
        ASSERT_NE(nullptr, n) << k.id;
        EXPECT_EQ(k.left, n->GetScreenRect().left) << k.id;
        EXPECT_EQ(282, n->GetScreenRect().top) << k.id;
        EXPECT_EQ(k.focused, n->focused) << k.id;
    }
    canvas->Clear(0);
    engine->Render();
    canvas->Clear(0);
    engine->Render();
    CompareWithReference(canvas, "quit");
}
