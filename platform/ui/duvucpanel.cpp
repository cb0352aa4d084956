/*
 * Paints the window's own look and then the held image over it, clipped to the panel. The object
 * is held until SetGrpObject replaces it or Free drops it.
 */
#include "duvucpanel.h"

#include <new>

#include "tovcanvas.h"
#include "tovimage.h"

DUVUCPanel* DUVUCPanel::Create(DUVUWSEngine* engine) {
    return new (std::nothrow) DUVUCPanel(engine);
}

void DUVUCPanel::Free() {
    SetGrpObject(nullptr);
    DUVUCWin::Free();
}

void DUVUCPanel::SetGrpObject(TOVObject* obj) {
    ReplaceHeld(grp, obj);
}

void DUVUCPanel::Paint() {
    DUVUCWin::Paint();
    TOVCanvas* c = GetCanvas();
    if (!visible || !c || !grp) return;
    // An object of another type is held but not drawn.
    if (TOVImage* img = dynamic_cast<TOVImage*>(grp)) {
        TOVRect r = GetScreenRect();
        TOVRect oldClip = c->GetClipRect();
        TOVRect clip = r.Intersect(oldClip);
        if (!clip.IsEmpty()) {
            c->SetClipRect(clip);
            img->Draw(c, r.left, r.top, 0, nullptr);
            c->SetClipRect(oldClip);
        }
    }
}
