/*
 * Draws the framed box beside the lobby's focused list: the seated names for a table, four
 * labelled rows for a user. DrawContent picks the list, has the frame method measure the texts,
 * set the hit box and draw the frame, then writes the texts over it. NameOf and TextsOf cache what
 * was measured, so both passes share one result. HitTest relies on the box left by the last
 * layout. The anchor has to be set beforehand, as the positions are offsets from it.
 */
#include "lobbyinfopopup.h"

#include <new>

#include "appdata.h"
#include "duvuwsengine.h"
#include "roomtable.h"
#include "roomuser.h"
#include "scenebase.h"
#include "tablelistgrid.h"
#include "tovcanvas.h"
#include "tovfont.h"
#include "tovimage.h"
#include "tovstring.h"
#include "userlistgrid.h"

namespace {

enum { kFontWhite = 0, kFontAmber = 2 };
enum {
    kLevelLabel = 30,
    kLevelWidthText = 31,
    kChipsLabel = 33,
    kTableLabel = 34,
    kNoTable = 35,
    kValueLabel = 36,
    kLevelTextBase = 92
};
// Largest amount written out in full; 9999999 already becomes 9999K.
enum { kChipsInFull = 9999998 };

// Rows of cells of the table popup by the number of names it shows.
int TableRows(int names) {
    // Text lines are 14 pixels apart but cells count 10, so the steps are uneven: a third name
    // starts at 34 and gets a box 60 high.
    switch (names) {
    case 1:
        return 3;
    case 2:
        return 4;
    case 3:
        return 6;
    default:
        return 7; // four, and every table that seats more (only four are shown)
    }
}

} // namespace

LobbyInfoPopup* LobbyInfoPopup::Create(Lobby* lobby) {
    return new (std::nothrow) LobbyInfoPopup(lobby);
}

LobbyInfoPopup::LobbyInfoPopup(Lobby* lobby_)
    : boxLeft(0), boxTop(0), boxWidth(0), boxHeight(0), usersGrid(lobby_ ? lobby_->GetUsersGrid() : nullptr),
      tablesGrid(lobby_ ? lobby_->GetTablesGrid() : nullptr), lobby(lobby_),
      engine(lobby_ ? lobby_->GetUiEngine() : nullptr), appData(lobby_ ? lobby_->GetAppData() : nullptr) {
    // Clearing the made flags is enough: the other cached fields are not compared until made is
    // set.
    for (NameTexts& n : names)
        n.made = 0;
    userTexts.made = 0;
    open = u"< ";
    gap = u"  ";
    close = u" >";
    comma = u" , ";
}

void LobbyInfoPopup::Destroy() {
    delete this;
}

TOVString LobbyInfoPopup::ShownName(const TOVString& name) {
    // Exactly 10 units stay whole; 11 or more become 8 plus three dots, so the shown form never
    // exceeds 11.
    if (name.GetLength() <= 10) return name;
    return name.Left(8) + u"...";
}

int LobbyInfoPopup::HitTest(unsigned long msg, unsigned long param) {
    // A timer of 0 means hidden, so a box left over from an earlier popup takes no presses.
    if (msg != PointerDown || !lobby || lobby->GetPopupTimer() == 0) return 0;
    const int x = (int)(param & 0xFFFF);
    const int y = (int)((param >> 16) & 0xFFFF);
    // The edges do not count: with boxLeft 46 and boxWidth 113, x from 47 to 158 hits. A cleared
    // box has no width, so nothing falls inside.
    return boxLeft < x && x < boxLeft + boxWidth && boxTop < y && y < boxTop + boxHeight;
}

int LobbyInfoPopup::Draw(TOVCanvas* canvas) {
    return DrawContent(canvas);
}

RoomTable* LobbyInfoPopup::SelectedTable() {
    return tablesGrid ? tablesGrid->GetTable(tablesGrid->GetItemIndex()) : nullptr;
}

RoomUser* LobbyInfoPopup::SelectedUser() {
    return usersGrid ? usersGrid->GetRowUser(usersGrid->GetItemIndex()) : nullptr;
}

TOVImage* LobbyInfoPopup::Image(unsigned int key) {
    return engine ? engine->GetImage(key) : nullptr;
}

const TOVString& LobbyInfoPopup::Ui(int number) {
    const TOVString* t = engine ? engine->FindString(number) : nullptr;
    return t ? *t : none;
}

const LobbyInfoPopup::NameTexts& LobbyInfoPopup::NameOf(RoomUser* user, int slot, TOVCanvas* canvas) {
    NameTexts& n = names[slot];
    const TOVString& name = user ? user->name : none;
    TOVFont* font = Font(kFontWhite);
    // The font is part of the check because the width depends on it. Comparing the name's text
    // instead of the user notices both a rename and another user in the seat.
    if (!n.made || n.font != font || n.source != name) {
        n.source = name;
        n.shown = ShownName(name);
        n.font = font;
        n.width = TextWidth(canvas, kFontWhite, open + n.shown + close);
        n.made = 1;
    }
    return n;
}

const LobbyInfoPopup::UserTexts& LobbyInfoPopup::TextsOf(RoomUser* user, TOVCanvas* canvas) {
    UserTexts& t = userTexts;
    TOVFont* font = Font(kFontWhite);
    // user must not be null here. The check compares values, not the pointer, so a record changed
    // in place is noticed; another field shown in the popup would have to join both this check and
    // the copies below.
    if (t.made && t.font == font && t.level == user->level && t.chips == user->chips &&
        t.infoNeeded == user->infoNeeded && t.tableId == user->tableId && t.popupValue == user->popupValue)
        return t;
    t.made = 1;
    t.font = font;
    t.level = user->level;
    t.chips = user->chips;
    t.infoNeeded = user->infoNeeded;
    t.tableId = user->tableId;
    t.popupValue = user->popupValue;
    t.levelText = (user->level >= 1 && user->level <= 10) ? Ui(kLevelTextBase + user->level) : u"Lv.?";
    t.chipsText = ChipsText(user);
    t.tableText = TableText(user);
    t.valueText = TOVString(user->popupValue, 1);
    // The level row is measured with a fixed string, not with levelText, so its width does not
    // change with the level.
    const int candidates[] = {
        TextWidth(canvas, kFontWhite, Ui(kLevelLabel)) + TextWidth(canvas, kFontWhite, Ui(kLevelWidthText)),
        TextWidth(canvas, kFontWhite, Ui(kChipsLabel) + t.chipsText),
        TextWidth(canvas, kFontWhite, Ui(kTableLabel) + t.tableText),
        TextWidth(canvas, kFontWhite, Ui(kValueLabel) + t.valueText),
    };
    t.widest = 0;
    for (int w : candidates)
        if (w > t.widest) t.widest = w;
    return t;
}

TOVFont* LobbyInfoPopup::Font(int i) {
    return appData && i >= 0 && i < AppData::kFontCount ? appData->fonts[i] : nullptr;
}

int LobbyInfoPopup::TextWidth(TOVCanvas* canvas, int font, const TOVString& text) {
    TOVFont* f = Font(font);
    if (!f) return 0; // no font draws nothing and takes no room
    canvas->SetFont(f);
    return canvas->GetTextExtent(text).x;
}

int LobbyInfoPopup::DrawText(TOVCanvas* canvas, int font, const TOVString& text, int x, int y) {
    TOVFont* f = Font(font);
    if (!f) return 0;
    canvas->SetFont(f);
    canvas->DrawText(text, x, y);
    return canvas->GetTextExtent(text).x;
}

TOVString LobbyInfoPopup::ChipsText(RoomUser* user) {
    if (user->infoNeeded) return TOVString(); // shown only once the user's information has come
    // The limit holds for both signs, and the division drops the remainder toward zero: 12345678
    // gives 12345K and -12345678 gives -12345K.
    if (user->chips >= -kChipsInFull && user->chips <= kChipsInFull) return TOVString(user->chips, 1);
    return TOVString(user->chips / 1000, 1) + u"K";
}

TOVString LobbyInfoPopup::TableText(RoomUser* user) {
    if (user->tableId == -1) return Ui(kNoTable);
    // Table ids count from 0 but are shown from 1, so id 4 reads as 5; -1 stands for no table.
    return TOVString(user->tableId + 1, 1);
}

void LobbyInfoPopup::ClearBox() {
    boxLeft = boxTop = boxWidth = boxHeight = 0;
}

int LobbyInfoPopup::DrawContent(TOVCanvas* canvas) {
    if (!canvas || !lobby || lobby->GetPopupTimer() != kShownAt || !tablesGrid || !usersGrid) return 0;

    if (tablesGrid->IsFocused()) {
        RoomTable* t = SelectedTable();
        const int n = t ? t->GetUserCount() : 0;
        if (n <= 0 || DrawTableFrame(canvas) < 0) return 0;
        const int shown = n < kMaxNamesShown ? n : kMaxNamesShown;
        int y = anchor.top + 6;
        for (int j = 0; j < shown; ++j) {
            RoomUser* u = t->GetUser(j);
            int x = anchor.left + 50;
            // One name per line: the first starts with the bracket, later ones with the gap, and
            // each but the last ends in a comma. Ann and Bob read "< Ann , " and "  Bob >".
            x += DrawText(canvas, kFontAmber, j == 0 ? open : gap, x, y);
            x += DrawText(canvas, kFontWhite, NameOf(u, j, canvas).shown, x, y);
            if (j == shown - 1) {
                DrawText(canvas, kFontAmber, close, x, y);
            } else {
                DrawText(canvas, kFontAmber, comma, x, y);
                y += 14;
            }
        }
        return 0;
    }

    RoomUser* u = SelectedUser();
    if (!u) return 0;
    const int columns = DrawUserFrame(canvas, u);
    if (columns < 0) return 0;
    const int x = anchor.left - columns * kCellPixels + kCellPixels;
    int y = anchor.top + 10;

    const UserTexts& texts = TextsOf(u, canvas);
    const struct {
        int label;
        const TOVString& value;
    } rows[] = {{kLevelLabel, texts.levelText},
                {kChipsLabel, texts.chipsText},
                {kTableLabel, texts.tableText},
                {kValueLabel, texts.valueText}};
    for (const auto& row : rows) {
        const int w = DrawText(canvas, kFontAmber, Ui(row.label), x, y);
        DrawText(canvas, kFontWhite, row.value, x + w, y);
        y += 14;
    }
    return 0;
}

int LobbyInfoPopup::DrawTableFrame(TOVCanvas* canvas) {
    RoomTable* t = SelectedTable();
    const int n = t ? t->GetUserCount() : 0;
    TOVImage* cell = lobby ? Image(kCentre) : nullptr;
    if (n <= 0 || !cell || cell->width <= 0 || cell->height <= 0) {
        // Without a frame the old box must go, or HitTest would still match it.
        ClearBox();
        return -1;
    }
    const int shown = n < kMaxNamesShown ? n : kMaxNamesShown;
    int widest = 0;
    for (int j = 0; j < shown; ++j) {
        const int w = NameOf(t->GetUser(j), j, canvas).width;
        if (w > widest) widest = w;
    }
    // Rounding down and adding one keeps the columns wider than the text: 100 pixels at 10-pixel
    // cells give 11 columns. The check above rules out a division by zero.
    const int columns = widest / cell->width + 1;
    const int rows = TableRows(shown);
    boxLeft = anchor.left + 46;
    boxTop = anchor.top;
    boxWidth = columns * kCellPixels + 3;
    boxHeight = rows * kCellPixels;
    DrawFrame(canvas, boxLeft, boxTop, columns, rows, cell->width, cell->height);
    return 0;
}

int LobbyInfoPopup::DrawUserFrame(TOVCanvas* canvas, RoomUser* user) {
    TOVImage* cell = lobby ? Image(kCentre) : nullptr;
    if (!user || !cell || cell->width <= 0 || cell->height <= 0) {
        ClearBox();
        return -1;
    }
    // The 23 covers the one-cell indent on the left and at least 4 pixels on the right: a widest
    // row of 100 gives 12 columns, 120 pixels, and leaves 10 after the text. Even empty texts give
    // 2 columns.
    const int columns = (TextsOf(user, canvas).widest + 23) / kCellPixels;
    const int rows = 7;
    boxLeft = anchor.left - columns * kCellPixels;
    boxTop = anchor.top + 2;
    boxWidth = columns * kCellPixels;
    boxHeight = rows * kCellPixels;
    DrawFrame(canvas, boxLeft, boxTop, columns, rows, cell->width, cell->height);
    return columns;
}

void LobbyInfoPopup::DrawFrame(TOVCanvas* canvas, int x, int y, int columns, int rows, int cellW, int cellH) {
    if (columns < 1 || rows < 1) return;
    auto piece = [&](unsigned int key, int col, int row) {
        TOVImage* img = Image(key);
        if (img) img->Draw(canvas, x + col * cellW, y + row * cellH, 0, nullptr);
    };
    const int lastCol = columns - 1, lastRow = rows - 1;
    // A frame of 4 by 3 cells takes 4 corners, 4 top and bottom pieces, 2 side pieces and 2
    // centres. With a single column both corners of a row share a cell, and the right one is drawn
    // last.
    piece(kTopLeft, 0, 0);
    piece(kTopRight, lastCol, 0);
    piece(kBottomLeft, 0, lastRow);
    piece(kBottomRight, lastCol, lastRow);
    for (int i = 1; i < lastCol; ++i) {
        piece(kTop, i, 0);
        piece(kBottom, i, lastRow);
    }
    for (int j = 1; j < lastRow; ++j) {
        piece(kLeft, 0, j);
        piece(kRight, lastCol, j);
    }
    for (int j = 1; j < lastRow; ++j)
        for (int i = 1; i < lastCol; ++i)
            piece(kCentre, i, j);
}
