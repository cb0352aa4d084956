#pragma once
#include "formbase.h"

class LobbyUI;

// Reports a lost connection (frame type 12001, index 9 of LobbyUI.UWP). Its OK ends the lobby: the lobby
// fades out and the application ends with code 4. The lobby's command handler does nothing for the key.
class LobbyDisconnectedForm : public FormBase {
public:
    enum { kTypeId = 12001, kOkKey = 12002, kMessageLabel = 12004, kCloseMs = 200 };
    enum { kModeConnectionLost = 0, kMessageText = 118 };

    static LobbyDisconnectedForm* Create(DUVUWSEngine* engine,
                                         DUVUWSFrame* frame); // NULL when it cannot be made

    void Free() override;
    int InitForm() override { return 0; } // the set-up is Open's, after the form is shown
    int OnNodeEvent(int nodeId, int event, int param) override;
    // Stores the mode, watches the OK key and, for a lost connection, shows the message.
    int Open(int mode);

    DUVUCNode* okKey; // NULL until Open, or when the package lacks it
    int mode;
    LobbyUI* lobby; // set by the lobby right after creation; not owned

protected:
    LobbyDisconnectedForm(DUVUWSEngine* engine, DUVUWSFrame* frame);
    ~LobbyDisconnectedForm() override {}
};
