#pragma once
#include "chatinputform.h"
#include "softkeysowner.h"

// Takes one typed chat line for the table (frame type 11001, index 10 of PlayUI.uwp) and hands it to the
// table unless it is blank.
class TableChatInputForm : public ChatInputForm {
public:
    enum { kTypeId = 11001, kSendKey = 11002, kCancelKey = 11003, kEditBox = 11004, kCloseMs = 200 };

    // What the form calls of the table. The table outlives the form.
    class Table : public SoftKeysOwner {
    public:
        virtual int SendChat(const TOVString& text) = 0; // a table chat line, cut by the table

    protected:
        ~Table() {}
    };

    static TableChatInputForm* Create(DUVUWSEngine* engine, DUVUWSFrame* frame); // NULL when it cannot be made

    Table* table; // set by the table right after creation; not owned

protected:
    TableChatInputForm(DUVUWSEngine* engine, DUVUWSFrame* frame);
    ~TableChatInputForm() override {}

    void SendLine(const TOVString& text) override;
    SoftKeysOwner* SoftKeys() override { return table; }
};
