#include "tablechatinputform.h"

#include <new>

#include "duvuceditbox.h"

TableChatInputForm* TableChatInputForm::Create(DUVUWSEngine* engine, DUVUWSFrame* frame) {
    return new (std::nothrow) TableChatInputForm(engine, frame);
}

TableChatInputForm::TableChatInputForm(DUVUWSEngine* engine, DUVUWSFrame* frame)
    : FormBase(engine, frame), sendKey(nullptr), cancelKey(nullptr), editBox(nullptr), table(nullptr) {
    extraWord = 0;
}

void TableChatInputForm::Free() {
    if (table) table->SlideInSoftKeys();
    FormBase::Free();
}

int TableChatInputForm::InitForm() {
    sendKey = Watch(kSendKey);
    cancelKey = Watch(kCancelKey);
    editBox = WatchEditBox(kEditBox, this);
    if (editBox) editBox->SetFocused(1); // typing goes to the box at once
    return 0;
}

int TableChatInputForm::OnNodeEvent(int nodeId, int event, int) {
    if (event != 1) return 1;
    if (nodeId == kSendKey) {
        TOVString text;
        if (editBox) editBox->GetText(text);
        // Only a space counts as blank; the line goes whole, its spaces included.
        const unsigned short* u = text.Text();
        int blank = 1;
        for (int i = 0; i < text.GetLength() && blank; ++i)
            blank = u[i] == ' ';
        if (!blank && table) table->SendChat(text);
        CloseForm(kCloseMs);
    } else if (nodeId == kCancelKey) {
        CloseForm(kCloseMs);
    }
    return 1;
}
