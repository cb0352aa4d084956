/*
 * Opens the play-again page and answers its two requests, the question and the fee line, from the
 * engine's strings and the table fee. Answer writes each reply over the request in values[0].
 */
#include "playagainform.h"

#include <new>

#include "appdata.h"
#include "duvuwsengine.h"
#include "pagerequest.h"

namespace {
const PageFormBase::Look kPlayAgainLook = {8, -170, 215, 100, 6, 20, 55, 1, 0};
}

PlayAgainForm* PlayAgainForm::Create(DUVUWSEngine* engine, DUVUWSFrame* frame) {
    return new (std::nothrow) PlayAgainForm(engine, frame);
}

PlayAgainForm::PlayAgainForm(DUVUWSEngine* engine, DUVUWSFrame* frame)
    : PageFormBase(engine, frame, kAnchor, kPlayAgainLook, {{kPlayAgainKey}, kLeaveKey, kCloseMs}),
      table(nullptr) {}

int PlayAgainForm::InitForm() {
    PageFormBase::InitForm();
    OpenNewPage(GamePage(AppData::kPagePlayAgain));
    return 0;
}

void PlayAgainForm::Answer(TOVStrings& values) {
    DUVUWSEngine* ui = GetEngine();
    // Without an engine or app data the request's values stay as they came.
    if (!ui || !appData) return;
    const int fee = appData->tableFee;
    if (PageRequest::IsName(&values, u"playagain")) {
        // At fee 0 the fee answer is empty, and two line breaks stand before the question instead.
        values[0] = fee == 0 ? TOVString(u"<br><br>") + ui->GetString(kPlayAgainText) : ui->GetString(kPlayAgainText);
    } else if (PageRequest::IsName(&values, u"fee")) {
        if (fee == 0)
            values[0] = TOVString();
        else
            values[0] = ui->GetString(kFeeBefore) + u" " + TOVString(fee, 1) + u" " + ui->GetString(kFeeAfter);
    }
}
