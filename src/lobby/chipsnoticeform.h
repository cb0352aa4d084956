#pragma once
#include "confirmform.h"

// Tells the user that the own chips are below zero (frame type 11001, index 8 of LobbyUI.UWP). Both keys
// close the form; the lobby opens the exchange on 11002 and slides its soft keys back in on 11003.
class ChipsNoticeForm : public ConfirmForm {
public:
    enum { kTypeId = 11001, kExchangeKey = 11002, kCloseKey = 11003 };

    static ChipsNoticeForm* Create(DUVUWSEngine* engine, DUVUWSFrame* frame); // NULL when it cannot be made

protected:
    ChipsNoticeForm(DUVUWSEngine* engine, DUVUWSFrame* frame)
        : ConfirmForm(engine, frame, kExchangeKey, kCloseKey) {}
    ~ChipsNoticeForm() override {}
};
