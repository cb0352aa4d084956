/*
 * Runs a form's life from created to shown, closing and closed. ShowForm and CloseForm only start
 * a slide; UpdateFade has to be called repeatedly to advance it and to turn closing into closed.
 */
#include "duvucform.h"

#include "duvuwsframe.h"
#include "tovcanvas.h"

DUVUCForm::DUVUCForm(DUVUWSEngine* e, DUVUWSFrame* frame)
    : DUVUCWinFrame(e, KindForm), state(StateCreated), baseWord(0), extraWord(-1) {
    if (frame && frame->GetNodeCount() > 0) {
        ApplyDef(*frame->GetNode(0));
        // The frame's type id replaces the id taken from the root node.
        id = frame->GetTypeId();
    }
    // Nothing of a form shows before ShowForm.
    visible = 0;
}

void DUVUCForm::Free() {
    DUVUCWinFrame::Free();
}

int DUVUCForm::UpdateFade() {
    int ended = StepMove();
    // Testing moving as well closes a form that has no slide under way.
    if (state == StateClosing && (ended || !moving)) {
        state = StateClosed;
        visible = 0;
    }
    return ended;
}

int DUVUCForm::HandleFormMsg(unsigned long, unsigned long, unsigned long) {
    return 0;
}

int DUVUCForm::ShowForm(int ms, DUVUCNode*) {
    if (state == StateShown || state == StateClosing || state == StateClosed) return 0;
    TOVCanvas* c = GetCanvas();
    // Starts just below the canvas, or at 300 without one.
    pos = TOVPoint(initPos.x, c ? c->GetHeight() : 300);
    visible = 1;
    state = StateShown;
    SetPosEx(initPos, ms);
    return 1;
}

int DUVUCForm::CloseForm(int ms) {
    if (state == StateClosing || state == StateClosed) return 0;
    // A form never shown has nothing to slide out.
    if (state != StateShown) {
        state = StateClosed;
        visible = 0;
        return 1;
    }
    TOVCanvas* c = GetCanvas();
    state = StateClosing;
    SetPosEx(TOVPoint(pos.x, c ? c->GetHeight() : 300), ms);
    return 1;
}
