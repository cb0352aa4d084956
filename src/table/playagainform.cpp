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
    : PageFormBase(engine, frame, kPlayAgainLook), table(nullptr) {}

int PlayAgainForm::InitForm() {
    Watch(kPlayAgainKey);
    Watch(kLeaveKey);
    anchor = Node(kAnchor);
    if (TakePageView() && appData) OpenPage(appData->pagePaths[AppData::kPagePlayAgain]);
    return 0;
}

int PlayAgainForm::OnNodeEvent(int nodeId, int event, int) {
    if (event != 1) return 1;
    if (nodeId == kPlayAgainKey) {
        CloseForm(kCloseMs);
        if (table) table->SlideInSoftKeys();
    } else if (nodeId == kLeaveKey) {
        if (table) table->SlideInSoftKeys();
    }
    return 1;
}

void PlayAgainForm::Answer(TOVStrings& values) {
    DUVUWSEngine* ui = GetEngine();
    if (!ui || !appData) return;
    const int fee = appData->tableFee;
    if (PageRequest::IsName(&values, u"playagain")) {
        values[0] = fee == 0 ? TOVString(u"<br><br>") + ui->GetString(kPlayAgainText) : ui->GetString(kPlayAgainText);
    } else if (PageRequest::IsName(&values, u"fee")) {
        if (fee == 0)
            values[0] = TOVString();
        else
            values[0] = ui->GetString(kFeeBefore) + u" " + TOVString(fee, 1) + u" " + ui->GetString(kFeeAfter);
    }
}
