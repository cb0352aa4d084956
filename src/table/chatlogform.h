#pragma once
#include "pageformbase.h"
#include "softkeysowner.h"

// The table's chat log (frame type 4001, index 3 of PlayUI.uwp): the page "KWL_ChatLog.kwl" of the data
// folder, opened at its last line, asks for the attribute "chatlog" with a template for one line; the form
// answers with the template filled once per line of the table's log, oldest first.
class ChatLogForm : public PageFormBase {
public:
    enum { kTypeId = 4001, kCloseKey1 = 4002, kCloseKey2 = 4003, kAnchor = 4004, kCloseKey3 = 4005 };
    enum { kCloseMs = 350 };

    // What the chat log reads and calls of the table. The table outlives the form.
    class Table : public SoftKeysOwner {
    public:
        virtual int GetChatLineCount() = 0;
        virtual const TOVString& GetChatLine(int i) = 0; // 0 is the oldest

    protected:
        ~Table() {}
    };

    static ChatLogForm* Create(DUVUWSEngine* engine, DUVUWSFrame* frame); // NULL when it cannot be made

    int InitForm() override;

    Table* table; // set by the table right after creation; not owned

protected:
    ChatLogForm(DUVUWSEngine* engine, DUVUWSFrame* frame);
    ~ChatLogForm() override {}
    void Answer(TOVStrings& values) override;
    SoftKeysOwner* SoftKeys() override { return table; }
};
