/*
 * Creates the chat input form with its keys and timing, and passes a typed line to the table once
 * one is set.
 */
#include "tablechatinputform.h"

#include <new>

TableChatInputForm* TableChatInputForm::Create(DUVUWSEngine* engine, DUVUWSFrame* frame) {
    return new (std::nothrow) TableChatInputForm(engine, frame);
}

TableChatInputForm::TableChatInputForm(DUVUWSEngine* engine, DUVUWSFrame* frame)
    : ChatInputForm(engine, frame, kSendKey, kCancelKey, kEditBox, kCloseMs), table(nullptr) {
    extraWord = 0;
}

void TableChatInputForm::SendLine(const TOVString& text) {
    // Only a space counts as blank; the line goes whole, its spaces included.
    const unsigned short* u = text.Text();
    // An empty text never enters the loop, so it counts as blank and isn't sent.
    int blank = 1;
    for (int i = 0; i < text.GetLength() && blank; ++i)
        blank = u[i] == ' ';
    if (!blank && table) table->SendChat(text);
}
