#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "appdata.h"
#include "duvuwsengine.h"
#include "fakeengine.h"
#include "lobbylayout.h"
#include "lobbymainform.h"
#include "roomtable.h"
#include "roomuser.h"
#include "tablelistgrid.h"
#include "tovcanvas.h"
#include "tovengine.h"
#include "tovgrid.h"
#include "userlistgrid.h"
#include "uwsengineobserver.h"

// A seated or listed user as the tests describe it.
struct UserSpec {
    int word0;
    int status;
    int kind;
    int blocked;
    int seat;
};

// The screen, the game's font in the application's five colours, and an application data block whose own
// key is (7, 70). The host answers only the game folder, the screen and new fonts; its clock starts at 1000.
class ViewTest : public ::testing::Test {
protected:
    static constexpr unsigned short kBack = 0x0841; // the screen before anything is drawn

    void SetUp() override;
    void TearDown() override;

    unsigned short Px(int x, int y) const { return canvas->GetPixel(x, y); }
    // A user record the caller owns one reference of.
    static RoomUser* MakeUser(const UserSpec& s);
    // Seats a new user at t; the table holds the only reference.
    RoomUser* Seat(RoomTable* t, const UserSpec& s);

    FakeEngine host;
    TOVCanvas* canvas = nullptr;
    AppData app;
};

// Grids over a package of plain pictures: each key of the grids is a filled rectangle in a colour of its own,
// seat icons 6 x 4 and status icons 5 x 5, so a pixel tells which picture lies where.
class GridTest : public ViewTest {
protected:
    void SetUp() override;
    void TearDown() override;

    static unsigned short ColourOf(unsigned int key); // RGB565 of the picture of that key
    // Tables at (10, 20), 128 x 80, two per row in cells of 64 x 40; seat centre (32, 20), gaps (8, 6).
    TableListGrid* MakeTables(int count);
    // Users at (150, 20), 80 x 60, rows of 12.
    UserListGrid* MakeUsers();

    DUVUWSEngine* engine = nullptr;
    std::vector<TOVControl*> made;
};

// The lobby's side of its main form, as the scene's pieces that the form uses: the layout of the built
// Lobby.ini, the two grids as the scene builds them, the selection halos, the arrows and the information log
// drawn the way the scene draws them, and a record of everything the form asked for.
class ViewLobby : public LobbyMainForm::Lobby, public UWSEngineObserver, public TOVGridDrawObserver {
public:
    ViewLobby(AppData* app, DUVUWSEngine* engine, TOVCanvas* canvas);
    ~ViewLobby();

    void BuildGrids(); // as the scene's Init does after it opened the main form
    void AddLogLine(int kind, const TOVString& text);

    int HandleInput(unsigned long msg, unsigned long param) override;
    void Draw() override;
    AppData* GetAppData() override { return app; }
    LobbyLayout* GetLayout() override { return layout; }
    TOVControl* GetControlChain() override { return chain; }
    TableListGrid* GetTablesGrid() override { return tables; }
    UserListGrid* GetUsersGrid() override { return users; }
    RoomUser* GetOwnUser() override { return own; }
    int GetRoomUserCount() override { return roomUserCount; }
    void HidePopup() override { popupTimer = 0; }
    int GetInfoLineCount() override { return (int)log.size(); }
    void SetInfoLast(int line) override { infoLast = line; }

    int OnCommand(int commandId, int event, int param) override;
    DUVUCForm* CreateForm(DUVUWSFrame* frame) override;
    int OnDrawItem(int gridId, int phase, TOVRect* cell, int index) override;

    AppData* app;
    DUVUWSEngine* engine;
    TOVCanvas* canvas;
    LobbyLayout* layout = nullptr;
    LobbyMainForm* mainForm = nullptr;
    TOVControl* chain = nullptr;
    TableListGrid* tables = nullptr;
    UserListGrid* users = nullptr;
    RoomUser* own = nullptr;
    int roomUserCount = 0;
    int popupTimer = 0;
    int infoLast = -1;
    int tablesFocused = 1;
    std::vector<std::pair<int, TOVString>> log;
    std::vector<std::string> calls; // "input 80000002 5", "command 1002 1", "draw"
};

// The built game folder's LobbyUI.UWP in a UI engine, with the lobby's side above.
class FormTest : public ViewTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // Opens the main form as the scene does: frame index 0, shown in 300 ms; the opener's reference dropped.
    LobbyMainForm* OpenMainForm();
    void Advance(int ms); // the clock moves on, then one engine tick
    void Press(int x, int y);
    void Key(int code);

    DUVUWSEngine* engine = nullptr;
    ViewLobby* lobby = nullptr;
};

// Writes the screen to <build>/lobbyview/<name>.png and compares it with tests/unit/lobbyview/ref/<name>.png;
// with TOV_REFRESH_REFS=1 it writes the reference instead.
void CompareWithReference(TOVCanvas* canvas, const std::string& name);
