#pragma once
#include "tovstring.h"
#include "tovtypes.h"

class AppData;
class DUVUWSEngine;
class RoomTable;
class RoomUser;
class TableListGrid;
class TOVCanvas;
class TOVFont;
class TOVImage;
class UserListGrid;

// The framed box the lobby shows next to the selected row of the focused list once the selection has stayed
// put (the lobby's popupTimer at 50): the names seated at a table, or a user's level, chips, table and
// popup value. A plain object of the lobby, made in its Init and destroyed in its Free.
class LobbyInfoPopup {
public:
    // Frame pieces and the cell image whose size lays the frame out, by package key.
    enum : unsigned int {
        kTopLeft = 0xA7EA7F3Du,
        kTopRight = 0x4DBA28ACu,
        kBottomLeft = 0xE8C91DB6u,
        kBottomRight = 0x194B165Bu,
        kTop = 0xDEFE2FAAu,
        kLeft = 0x3FC62558u,
        kRight = 0xAA40CAB0u,
        kBottom = 0x12059A1Fu,
        kCentre = 0x6F7E5D89u
    };
    enum { kCellPixels = 10, kMaxNamesShown = 4 };
    enum { kShownAt = 50 }; // the lobby's popup timer when the popup shows

    // What the popup reads of the lobby that made it. The lobby outlives the popup; its grids, engine and
    // data are read once, when the popup is made.
    class Lobby {
    public:
        virtual TableListGrid* GetTablesGrid() = 0;
        virtual UserListGrid* GetUsersGrid() = 0;
        virtual DUVUWSEngine* GetUiEngine() = 0;
        virtual AppData* GetAppData() = 0;
        virtual int GetPopupTimer() = 0; // 0 hidden, counting up to kShownAt

    protected:
        ~Lobby() {}
    };

    static LobbyInfoPopup* Create(Lobby* lobby); // NULL when it cannot be allocated
    void Destroy();

    // 1 for a pointer press strictly inside the box last drawn while the popup counts or shows.
    int HitTest(unsigned long msg, unsigned long param);
    int Draw(TOVCanvas* canvas);
    int DrawContent(TOVCanvas* canvas);
    // The frame of the table popup; -1 (nothing drawn, no box) when the package lacks the cell image.
    int DrawTableFrame(TOVCanvas* canvas);
    // The frame of the user popup; its column count, or -1 as above.
    int DrawUserFrame(TOVCanvas* canvas, RoomUser* user);

    // A name as the table popup shows it: at most 10 units, else its first 8 and "...".
    static TOVString ShownName(const TOVString& name);

    void SetAnchor(const TOVRect& r) { anchor = r; }
    const TOVRect& GetAnchor() const { return anchor; }

    // The box as last drawn (canvas pixels); the hit test uses it.
    int boxLeft, boxTop, boxWidth, boxHeight;

private:
    explicit LobbyInfoPopup(Lobby* lobby);
    ~LobbyInfoPopup() {}
    LobbyInfoPopup(const LobbyInfoPopup&) = delete;
    LobbyInfoPopup& operator=(const LobbyInfoPopup&) = delete;

    RoomTable* SelectedTable();
    RoomUser* SelectedUser();
    TOVImage* Image(unsigned int key); // of the lobby's package; NULL when missing
    TOVFont* Font(int i);
    int TextWidth(TOVCanvas* canvas, int font, const TOVString& text);
    int DrawText(TOVCanvas* canvas, int font, const TOVString& text, int x, int y); // its width
    // The two value texts of the user rows that depend on the record.
    TOVString ChipsText(RoomUser* user);
    TOVString TableText(RoomUser* user);
    // The nine pieces over columns x rows cells of the centre image's size, from (x, y).
    void DrawFrame(TOVCanvas* canvas, int x, int y, int columns, int rows, int cellW, int cellH);
    void ClearBox();

    // The popup draws every frame while it shows; its texts are made again only when what they show
    // changes, so a steady frame makes no strings.
    struct NameTexts { // one name of the table popup
        int made;
        TOVString source; // the user's name they were made from
        TOVString shown;  // ShownName of it
        TOVFont* font;
        int width; // of "< shown >" in that font
    };
    struct UserTexts { // the rows of the user popup
        int made;
        int level, chips, infoNeeded, tableId, popupValue;
        TOVFont* font;
        TOVString levelText, chipsText, tableText, valueText;
        int widest; // of the rows, as the frame is laid out
    };
    const NameTexts& NameOf(RoomUser* user, int slot, TOVCanvas* canvas);
    const UserTexts& TextsOf(RoomUser* user, TOVCanvas* canvas);
    const TOVString& Ui(int number); // without a copy; empty when missing

    NameTexts names[kMaxNamesShown];
    UserTexts userTexts;
    TOVString none; // the empty text
    TOVString open, gap, close, comma;

    TOVRect anchor;
    UserListGrid* usersGrid;
    TableListGrid* tablesGrid;
    Lobby* lobby;
    DUVUWSEngine* engine;
    AppData* appData;
};
