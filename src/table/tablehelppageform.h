#pragma once
#include "pageformbase.h"

// The in-game help (frame type 9001, index 8 of PlayUI.uwp). It takes its page view in InitForm; the
// opener loads the page before showing the form. The page's image paths ("imgpath") are completed with the
// data folder.
class TableHelpPageForm : public PageFormBase {
public:
    enum { kTypeId = 9001, kAnchor = 9002, kCloseKey1 = 9004, kCloseKey2 = 9005, kCloseMs = 350 };

    static TableHelpPageForm* Create(DUVUWSEngine* engine, DUVUWSFrame* frame); // NULL when it cannot be made

    int InitForm() override;
    int LoadHelpPage();

protected:
    TableHelpPageForm(DUVUWSEngine* engine, DUVUWSFrame* frame);
    ~TableHelpPageForm() override {}
    void Answer(TOVStrings& values) override;
};
