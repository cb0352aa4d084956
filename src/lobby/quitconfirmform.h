#pragma once
#include "formbase.h"

// Asks before the user leaves the room (frame type 3003, index 2 of LobbyUI.UWP). Both keys only close the
// form; the lobby, which gets the same key ids as commands, quits on 3001 and slides its soft keys back in
// on 3002.
class QuitConfirmForm : public FormBase {
public:
    enum { kTypeId = 3003, kQuitKey = 3001, kCancelKey = 3002, kCloseMs = 200 };

    static QuitConfirmForm* Create(DUVUWSEngine* engine, DUVUWSFrame* frame); // NULL when it cannot be made

    int InitForm() override;
    int OnNodeEvent(int nodeId, int event, int param) override;

    DUVUCNode* quitKey; // NULL when the package lacks it
    DUVUCNode* cancelKey;

protected:
    QuitConfirmForm(DUVUWSEngine* engine, DUVUWSFrame* frame);
    ~QuitConfirmForm() override {}
};
