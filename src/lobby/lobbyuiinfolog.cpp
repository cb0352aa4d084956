// The lobby's information log (chat lines and notices, wrapped to the log's width, scrolling in one at a
// time), the selection tracking that times the info popup, and the per-item drawing hook of the two lists.
#include "lobbyui.h"

#include <climits>
#include <utility>

#include "appdata.h"
#include "duvucscrollbar.h"
#include "duvuwsengine.h"
#include "lobbyinfopopup.h"
#include "lobbylayout.h"
#include "roomtable.h"
#include "tablelistgrid.h"
#include "tovcanvas.h"
#include "tovfont.h"
#include "tovimage.h"
#include "userlistgrid.h"

namespace {

enum { kLineSpacing = 12, kTextInset = 2 };
const unsigned int kTablesHalo = 0x0FFB08EDu, kUsersHalo = 0xA7B4E10Du;
const unsigned long kNoticeColour = 0xABC6F7;

// Units of text that go on its first line when wrapped at maxWidth: at least 1 for a text that is not
// empty, the whole length when it fits. One pass over the units: the line keeps the units before the first
// one that makes it too wide.
int WrapPoint(TOVFont* measure, const TOVString& text, int maxWidth) {
    const int len = text.GetLength();
    if (len <= 1) return len;
    const int fits = measure->CountFittingUnits(text, maxWidth);
    return fits >= len ? len : fits >= 1 ? fits : 1;
}

} // namespace

int LobbyUI::AddInfoLine(int kind, int param, TOVString text) {
    const int wrapWidth = layout ? layout->infoArea.rectX : 0;
    TOVFont* measure = appData ? appData->fonts[1] : nullptr;
    // In a loop, and every line takes at least one unit: a text whose first unit is already too wide (or a
    // log without a width) becomes one line per unit instead of never ending.
    for (;;) {
        int cut = text.GetLength();
        if (canvas && measure) {
            canvas->SetFont(measure);
            cut = WrapPoint(measure, text, wrapWidth);
        }
        if (cut >= text.GetLength()) {
            AppendInfoLine(kind, param, std::move(text));
            return 0;
        }
        AppendInfoLine(kind, param, text.Left(cut));
        text = text.Mid(cut, text.GetLength() - cut);
    }
}

void LobbyUI::AppendInfoLine(int kind, int param, TOVString text) {
    const int most = layout ? layout->infoArea.num : 0;
    const int shown = layout ? layout->infoArea.show : 0;
    if (infoLog.GetSize() > most - 1 && infoLog.GetSize() > 0) {
        spareInfoText = infoLog.DropFirst();
        // The same text stays on view; the view never goes below the first kept line.
        if (infoLast > 0) {
            --infoLast;
        } else {
            infoLast = infoLog.GetSize() > 0 ? 0 : -1;
        }
        // A line that came on view with the drop no longer waits.
        const int waiting = infoLog.GetSize() - 1 - infoLast;
        if (infoPending > waiting) infoPending = waiting > 0 ? waiting : 0;
    }
    const int at = infoLog.Add();
    if (at < 0) return;
    InfoLine* line = infoLog.GetAt(at);
    line->kind = kind;
    line->param = param;
    line->text = std::move(text);

    const int count = infoLog.GetSize();
    DUVUCScrollBar* bar = GetBar(kInfoBarNode);
    if (bar) {
        bar->SetMax(count - 1 > 1 ? count - 1 : 1);
        bar->SetSmallChange(1);
        const long long body = ((long long)shown << 16) / count;
        bar->SetBodySize(body < INT_MAX ? (int)body : INT_MAX);
        bar->SetPosition(infoLast > 0 ? infoLast : 0); // before the new line scrolls in
    }

    if (infoScrollTimer == 0) infoScrollTimer = 1;
    ++infoPending;
    if (infoPending == 1) ++infoLast; // the first new line shows at once
    // A room that talks faster than one line a second: at most a screenful waits to scroll in, so the
    // newest lines are always at most that many steps away and the log never falls behind for good.
    const int room = shown > 1 ? shown : 1;
    if (infoPending > room) {
        infoLast += infoPending - room;
        infoPending = room;
    }
}

void LobbyUI::ScrollInfoLog() {
    if (infoScrollTimer < 1 || infoScrollTimer >= kScrollSteps) return;
    ++infoScrollTimer;
    if (infoScrollTimer != kScrollSteps) return;
    if (infoLast < infoLog.GetSize() - 1 && infoPending) {
        ++infoLast;
        --infoPending;
        infoScrollTimer = 1;
    } else {
        infoScrollTimer = 0;
        infoPending = 0;
    }
}

int LobbyUI::DrawInfoLog() {
    if (!canvas || infoLog.GetSize() == 0 || !appData) return 0;
    const int shown = layout ? layout->infoArea.show : 0;
    const TOVRect saved = canvas->GetClipRect();
    canvas->SetClipRect(infoRect);
    for (int i = 0; i < shown; ++i) {
        const int index = infoLast - i;
        if (index < 0) break;
        if (index >= infoLog.GetSize()) continue;
        const InfoLine& line = *infoLog.GetAt(index);
        TOVFont* font;
        switch (line.kind) {
        case 3:
            font = appData->fonts[2];
            break;
        case InfoLine::kNotice:
            font = appData->fonts[3];
            if (font && engine) font->SetColor(engine->ConvertColor(kNoticeColour)); // the font keeps it
            break;
        default:
            font = appData->fonts[0];
            break;
        }
        if (!font) continue;
        canvas->SetFont(font);
        // A large show puts the older lines far below the log, where they are not drawn.
        const long long top = infoRect.top + ((long long)shown - 1 - i) * kLineSpacing;
        if (top > LobbyLayout::kPlaceLimit) continue;
        canvas->DrawText(line.text, infoRect.left + kTextInset, (int)top);
    }
    canvas->SetClipRect(saved);
    return 0;
}

void LobbyUI::TrackSelection() {
    TableListGrid* tables = tablesGrid;
    UserListGrid* users = usersGrid;
    if (tables) {
        const int sel = tables->GetItemIndex();
        if (sel != tables->previousRow) popupTimer = 1;
        tables->previousRow = sel;
    }
    if (users) {
        const int sel = users->GetItemIndex();
        if (sel != users->previousRow) popupTimer = 1;
        users->previousRow = sel;
    }
    if (tables && tables->IsFocused()) {
        RoomTable* t = GetTable(tables->GetItemIndex());
        if (!t || t->GetUserCount() == 0) popupTimer = 0; // nobody to show
    }
    if (popupTimer >= 1 && popupTimer < kPopupShown) ++popupTimer;
}

int LobbyUI::OnDrawItem(int gridId, int phase, TOVRect* cell, int index) {
    if (phase != 1 || !cell || !canvas) return 0;
    if (gridId == kTablesGridId && tablesGrid && tablesGrid->IsFocused() &&
        index == tablesGrid->GetItemIndex()) {
        TOVImage* halo = GetImage(kTablesHalo);
        if (halo && layout)
            halo->Draw(canvas, LobbyLayout::Place((long long)cell->left + layout->tableList.offsetHaloX),
                       LobbyLayout::Place((long long)cell->top + layout->tableList.offsetHaloY), 0, nullptr);
        if (infoPopup) infoPopup->SetAnchor(*cell);
    } else if (gridId == kUsersGridId && usersGrid && usersGrid->IsFocused() &&
               index == usersGrid->GetItemIndex()) {
        TOVImage* halo = GetImage(kUsersHalo);
        if (halo) halo->Draw(canvas, cell->left, cell->top, 0, nullptr);
        if (infoPopup) {
            TOVRect anchor = *cell;
            anchor.left -= 2;
            infoPopup->SetAnchor(anchor);
        }
    }
    return 0;
}
