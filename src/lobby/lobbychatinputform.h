#pragma once
#include "chatinputform.h"
#include "softkeysowner.h"

// Takes one typed chat line for the room (frame type 14001, index 11 of LobbyUI.UWP) and hands it to the
// lobby with the chat kind it was opened for.
class LobbyChatInputForm : public ChatInputForm {
public:
    enum { kTypeId = 14001, kSendKey = 14002, kCancelKey = 14003, kEditBox = 14004, kCloseMs = 10 };

    // What the form asks of the lobby that opened it. The lobby outlives the form.
    class Lobby : public SoftKeysOwner {
    public:
        // A typed line of a chat kind to the room.
        virtual int SendChat(int kind, const TOVString& text) = 0;

    protected:
        ~Lobby() {}
    };

    static LobbyChatInputForm* Create(DUVUWSEngine* engine,
                                      DUVUWSFrame* frame); // NULL when it cannot be made

    Lobby* lobby; // set by the lobby right after creation; not owned
    int chatKind; // 1, 2 or 3, set by the lobby after the form is shown

protected:
    LobbyChatInputForm(DUVUWSEngine* engine, DUVUWSFrame* frame);
    ~LobbyChatInputForm() override {}

    void SendLine(const TOVString& text) override;
    SoftKeysOwner* SoftKeys() override { return lobby; }
};
