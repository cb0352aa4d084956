/*
 * Hands a typed chat line to the lobby together with the chat kind; an empty line or an unset
 * lobby sends nothing.
 */
#include "lobbychatinputform.h"

#include <new>

LobbyChatInputForm* LobbyChatInputForm::Create(DUVUWSEngine* engine, DUVUWSFrame* frame) {
    return new (std::nothrow) LobbyChatInputForm(engine, frame);
}

LobbyChatInputForm::LobbyChatInputForm(DUVUWSEngine* engine, DUVUWSFrame* frame)
    : ChatInputForm(engine, frame, kSendKey, kCancelKey, kEditBox, kCloseMs), lobby(nullptr), chatKind(0) {}

void LobbyChatInputForm::SendLine(const TOVString& text) {
    if (text.GetLength() > 0 && lobby) lobby->SendChat(chatKind, text);
}
