#pragma once
#include "duvucwinframe.h"

class DUVUWSFrame;

// Base of every form. A form is built by its engine from a package frame, shown with ShowForm (it slides
// in from below), closed with CloseForm (it slides out) and then released by the engine.
class TOV_API DUVUCForm : public DUVUCWinFrame {
public:
    enum { StateCreated = 0, StateShown = 2, StateClosing = 3, StateClosed = 4 };

    DUVUCForm(DUVUWSEngine* engine, DUVUWSFrame* frame);
    ~DUVUCForm() override {}
    void Free() override;

    int UpdateFade() override;
    int HandleFormMsg(unsigned long msg, unsigned long wparam, unsigned long lparam) override;
    int InitForm() override { return 0; }
    // Slides the form in over ms milliseconds; 0 when it is already shown or closing.
    int ShowForm(int ms, DUVUCNode* parent) override;
    // Slides the form out; the engine releases it once it is out. A second close does nothing (0).
    int CloseForm(int ms) override;

    int GetState() const { return state; }

    int state;     // 2 while shown
    int baseWord;  // set to 1 by the forms' constructors; the library does not read it
    int extraWord; // cleared by one form's constructor; the library does not read it
};
