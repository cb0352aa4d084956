#pragma once
#include "confirmform.h"
#include "softkeysowner.h"

// Reports a lost connection (frame type 12001, index 9 of LobbyUI.UWP). Its OK ends the lobby: the lobby
// fades out and the application ends with code 4. The lobby's command handler does nothing for the key.
class LobbyDisconnectedForm : public ConfirmForm {
public:
    enum { kTypeId = 12001, kOkKey = 12002, kMessageLabel = 12004 };
    enum { kModeConnectionLost = 0, kMessageText = 118 };

    // What the form asks of the lobby that opened it. The lobby outlives the form.
    class Lobby : public SoftKeysOwner {
    public:
        virtual TOVString GetUiString(int number) = 0;
        // The OK of a lost connection: the lobby ends and leaves the room's channels.
        virtual void LeaveAfterConnectionLoss() = 0;

    protected:
        ~Lobby() {}
    };

    static LobbyDisconnectedForm* Create(DUVUWSEngine* engine,
                                         DUVUWSFrame* frame); // NULL when it cannot be made

    void Free() override;
    int InitForm() override { return 0; } // the set-up is Open's, after the form is shown
    // Stores the mode, watches the OK key and, for a lost connection, shows the message.
    int Open(int mode);

    int mode;
    Lobby* lobby; // set by the lobby right after creation; not owned

protected:
    LobbyDisconnectedForm(DUVUWSEngine* engine, DUVUWSFrame* frame);
    ~LobbyDisconnectedForm() override {}

    void OnAnswer(int nodeId) override;
};
