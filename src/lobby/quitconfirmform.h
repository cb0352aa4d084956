#pragma once
#include "confirmform.h"

// Asks before the user leaves the room (frame type 3003, index 2 of LobbyUI.UWP). Both keys only close the
// form; the lobby, which gets the same key ids as commands, quits on 3001 and slides its soft keys back in
// on 3002.
class QuitConfirmForm : public ConfirmForm {
public:
    enum { kTypeId = 3003, kQuitKey = 3001, kCancelKey = 3002 };

    static QuitConfirmForm* Create(DUVUWSEngine* engine, DUVUWSFrame* frame); // NULL when it cannot be made

protected:
    QuitConfirmForm(DUVUWSEngine* engine, DUVUWSFrame* frame)
        : ConfirmForm(engine, frame, kQuitKey, kCancelKey) {}
    ~QuitConfirmForm() override {}
};
