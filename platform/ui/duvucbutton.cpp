/*
 * Paints a key and turns select or a pointer press into ReportActivation on the engine. Both
 * inputs need an enabled key shown in its form, and return 0 otherwise so that the caller knows
 * the input was not used.
 */
#include "duvucbutton.h"

#include <new>

#include "duvuwsengine.h"
#include "tovcanvas.h"
#include "tovimage.h"
#include "tovkeys.h"

namespace {
const unsigned int kDimmedText = 0x868686;
const unsigned int kDefaultFocus = 0xFFFFFF;
} // namespace

DUVUCButton* DUVUCButton::Create(DUVUWSEngine* engine) {
    return new (std::nothrow) DUVUCButton(engine);
}

void DUVUCButton::Paint() {
    TOVCanvas* c = GetCanvas();
    if (!visible || !c || size.x <= 0 || size.y <= 0) return;
    TOVRect r = GetScreenRect();
    if (bg != DUVUWSFrame::kNoColour) c->FillRect(r, Colour565(bg));
    if (imageKey && engine) {
        if (TOVImage* img = engine->GetImage(imageKey)) img->Draw(c, r.left, r.top, 0, nullptr);
    }
    // A focused key always gets an edge colour, white when focusColour is unset. Without focus the
    // border may be kNoColour, and then no frame is drawn.
    unsigned int edge =
        focused ? (focusColour != DUVUWSFrame::kNoColour ? focusColour : kDefaultFocus) : border;
    // The focused key's caption takes the mark's colour too, so the focus shows on keys drawn as pictures.
    DrawCaption(r, 1, !enabled ? kDimmedText : focused ? edge : fg);
    if (edge != DUVUWSFrame::kNoColour) c->DrawRect(r, Colour565(edge));
    // A second frame one pixel further in makes the focus mark thicker; keys of 4 pixels or less
    // have no room for it.
    if (focused && size.x > 4 && size.y > 4)
        c->DrawRect(TOVRect(r.left + 1, r.top + 1, r.right - 1, r.bottom - 1), Colour565(edge));
}

int DUVUCButton::IsFocusable() {
    return enabled && IsShownInForm();
}

int DUVUCButton::OnKey(int code) {
    if (code != KeySelect || !enabled || !IsShownInForm() || !engine) return 0;
    engine->ReportActivation(this, 0);
    return 1;
}

int DUVUCButton::OnPointerDown(const TOVPoint& screen) {
    if (!enabled || !IsShownInForm() || !InClient(screen) || !engine) return 0;
    engine->ReportActivation(this, 0);
    return 1;
}
