#pragma once
#include "pageformbase.h"
#include "softkeysowner.h"

// After a hand (frame type 7001, index 6 of PlayUI.uwp): the page "KWL_PlayAgain.kwl" asks whether to play
// the next hand ("playagain") and shows the table fee ("fee"). The table plays again on 7002 and leaves on
// 7003; the form only closes on 7002 and stays while the table fades out on 7003.
class PlayAgainForm : public PageFormBase {
public:
    enum { kTypeId = 7001, kPlayAgainKey = 7002, kLeaveKey = 7003, kAnchor = 7004, kCloseMs = 300 };
    enum { kPlayAgainText = 54, kFeeBefore = 55, kFeeAfter = 56 };

    // What the form calls of the table. The table outlives the form.
    class Table : public SoftKeysOwner {
    protected:
        ~Table() {}
    };

    static PlayAgainForm* Create(DUVUWSEngine* engine, DUVUWSFrame* frame); // NULL when it cannot be made

    int InitForm() override;

    Table* table; // set by the table right after creation; not owned

protected:
    PlayAgainForm(DUVUWSEngine* engine, DUVUWSFrame* frame);
    ~PlayAgainForm() override {}
    void Answer(TOVStrings& values) override;
    SoftKeysOwner* SoftKeys() override { return table; }
};
