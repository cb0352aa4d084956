/*
 * Keeps one line of text, edits it one character at a time at its end, and paints it with a
 * cursor. Characters arrive through OnChar and count only while the box is focused and enabled.
 * Changes typed there go to editObserver, if one is set, after text has been updated; SetText
 * changes the text silently.
 */
#include "duvuceditbox.h"

#include <new>

#include "duvuwsengine.h"
#include "editboxobserver.h"
#include "tovcanvas.h"
#include "tovfont.h"
#include "tovkeys.h"

DUVUCEditBox::DUVUCEditBox(DUVUWSEngine* engine)
    : DUVUCWin(engine, KindEditBox), editObserver(nullptr), maxLength(kDefaultMaxLength), numeric(0) {
    fonts[0] = fonts[1] = nullptr;
    hasText = 1;
}

DUVUCEditBox* DUVUCEditBox::Create(DUVUWSEngine* engine) {
    return new (std::nothrow) DUVUCEditBox(engine);
}

void DUVUCEditBox::ApplyDef(const DUVUWSFrame::NodeDef& def) {
    DUVUCWin::ApplyDef(def);
    // Set again after the base has applied the definition, so the box counts as having its own
    // text either way.
    hasText = 1;
    // extra[0] is the maximum length, where zero or less means 64; extra[1] switches to digits
    // only.
    maxLength = def.extra[0] > 0 ? def.extra[0] : kDefaultMaxLength;
    numeric = def.extra[1];
}

void DUVUCEditBox::SetText(const TOVString& t, int) {
    // Only the length is enforced here; the digits-only rule applies to typed characters.
    text = t.GetLength() > maxLength ? t.Left(maxLength) : t;
    hasText = 1;
}

void DUVUCEditBox::SetFont(int index, TOVFont* f) {
    if (index >= 0 && index < 2) fonts[index] = f;
}

int DUVUCEditBox::IsFocusable() {
    return enabled && IsShownInForm();
}

int DUVUCEditBox::OnKey(int code) {
    if (code != KeySelect || !focused || !enabled) return 0;
    if (editObserver) editObserver->OnEditEvent(id, 1);
    return 1;
}

int DUVUCEditBox::OnChar(int code) {
    if (!enabled || !focused) return 0;
    if (code == 13) {
        if (editObserver) editObserver->OnEditEvent(id, 1);
        return 1;
    }
    if (code == 8) {
        // Backspace in an empty box is used up, but nothing changed and so nothing is reported.
        if (text.GetLength() == 0) return 1;
        text = text.Left(text.GetLength() - 1);
    } else {
        if (code < 32 || code == 127 || code > 0xFFFF) return 0;
        // A character refused as a non-digit or for length still returns 1: it is used up without
        // a report. Codes the box cannot take at all return 0 above.
        if (numeric && (code < '0' || code > '9')) return 1;
        if (text.GetLength() >= maxLength) return 1;
        unsigned short unit[2] = {(unsigned short)code, 0};
        text += unit;
    }
    if (editObserver) editObserver->OnTextChanged(id);
    return 1;
}

int DUVUCEditBox::OnPointerDown(const TOVPoint& screen) {
    return enabled && IsShownInForm() && InClient(screen);
}

void DUVUCEditBox::Paint() {
    TOVCanvas* c = GetCanvas();
    if (!visible || !c || size.x <= 0 || size.y <= 0) return;
    TOVRect r = GetScreenRect();
    c->FillRect(r, Colour565(bg != DUVUWSFrame::kNoColour ? bg : 0x101820));
    unsigned int edge = focused && focusColour != DUVUWSFrame::kNoColour ? focusColour : border;
    c->DrawRect(r, Colour565(edge != DUVUWSFrame::kNoColour ? edge : 0x808890));
    // While focused, font 1 comes first, then font 0, then the inherited font.
    TOVFont* f = (focused && fonts[1]) ? fonts[1] : (fonts[0] ? fonts[0] : GetFont());
    if (!f) return;
    TOVRect oldClip = c->GetClipRect();
    // Intersecting with the old clip keeps the text inside what the caller allowed.
    TOVRect inner = TOVRect(r.left + 2, r.top + 1, r.right - 2, r.bottom - 1).Intersect(oldClip);
    if (inner.IsEmpty()) return;
    c->SetClipRect(inner);
    TOVPoint e = f->GetTextExtent(text);
    int width = r.right - r.left - 3;
    // The end of a long text stays in view, where typing happens.
    int x = r.left + 2 + (e.x > width ? width - e.x : 0);
    int y = r.top + (size.y - e.y) / 2;
    // The font is borrowed and may draw other texts, so its colour is put back afterwards.
    unsigned long old = f->GetColor();
    if (fg != DUVUWSFrame::kNoColour) f->SetColor(Colour565(fg));
    f->TextOut(c, text, x, y);
    f->SetColor(old);
    if (focused) {
        int cx = x + e.x + 1;
        c->DrawVLine(cx, r.top + 2, r.bottom - 2, Colour565(fg != DUVUWSFrame::kNoColour ? fg : 0xFFFFFF));
    }
    c->SetClipRect(oldClip);
}
