#pragma once
#include "formbase.h"

// Tells the user that the own chips are below zero (frame type 11001, index 8 of LobbyUI.UWP). Both keys
// close the form; the lobby opens the exchange on 11002 and slides its soft keys back in on 11003.
class ChipsNoticeForm : public FormBase {
public:
    enum { kTypeId = 11001, kExchangeKey = 11002, kCloseKey = 11003, kCloseMs = 200 };

    static ChipsNoticeForm* Create(DUVUWSEngine* engine, DUVUWSFrame* frame); // NULL when it cannot be made

    int InitForm() override;
    int OnNodeEvent(int nodeId, int event, int param) override;

    DUVUCNode* exchangeKey; // NULL when the package lacks it
    DUVUCNode* closeKey;

protected:
    ChipsNoticeForm(DUVUWSEngine* engine, DUVUWSFrame* frame);
    ~ChipsNoticeForm() override {}
};
