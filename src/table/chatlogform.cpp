/*
 * Opens the chat log page and answers its request for the log. Answer receives the template of one
 * line in values[0], fills it for each line of the table and puts the joined text back in the same
 * place.
 */
#include "chatlogform.h"

#include <new>

#include "kwltext.h"
#include "pagerequest.h"

namespace {
const PageFormBase::Look kChatLogLook = {8, -170, 225, 100, 7, 10, 45, 1, 0};
}

ChatLogForm* ChatLogForm::Create(DUVUWSEngine* engine, DUVUWSFrame* frame) {
    return new (std::nothrow) ChatLogForm(engine, frame);
}

ChatLogForm::ChatLogForm(DUVUWSEngine* engine, DUVUWSFrame* frame)
    : PageFormBase(engine, frame, kAnchor, kChatLogLook, {{kCloseKey1, kCloseKey2, kCloseKey3}, 0, kCloseMs}),
      table(nullptr) {}

int ChatLogForm::InitForm() {
    PageFormBase::InitForm();
    OpenNewPage(TOVString(u"KWL_ChatLog.kwl#lastline"));
    return 0;
}

void ChatLogForm::Answer(TOVStrings& values) {
    if (!PageRequest::IsAttribute(&values, u"chatlog")) return;
    TOVString templ = values[0];
    TOVString all;
    // Without a table the count is 0 and the answer is an empty text, not the template.
    const int n = table ? table->GetChatLineCount() : 0;
    for (int i = 0; i < n; ++i) {
        // Lines carry other users' texts: they show as text, never as markup.
        TOVString line;
        line.Format(templ.Text(), KWLText::Escape(table->GetChatLine(i)));
        all += line;
    }
    values[0] = all;
}
