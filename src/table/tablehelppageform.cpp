#include "tablehelppageform.h"

#include <new>

#include "appdata.h"
#include "pagerequest.h"

namespace {
const PageFormBase::Look kHelpLook = {8, -170, 225, 100, 7, 10, 45, 0, 0};
}

TableHelpPageForm* TableHelpPageForm::Create(DUVUWSEngine* engine, DUVUWSFrame* frame) {
    return new (std::nothrow) TableHelpPageForm(engine, frame);
}

TableHelpPageForm::TableHelpPageForm(DUVUWSEngine* engine, DUVUWSFrame* frame)
    : PageFormBase(engine, frame, kHelpLook) {}

int TableHelpPageForm::InitForm() {
    Watch(kCloseKey1);
    Watch(kCloseKey2);
    anchor = Node(kAnchor);
    TakePageView();
    return 0;
}

int TableHelpPageForm::LoadHelpPage() {
    if (appData && !loaded) OpenPage(appData->pagePaths[AppData::kPageTableHelp]);
    return 0;
}

int TableHelpPageForm::OnNodeEvent(int nodeId, int event, int) {
    // The table slides its soft keys in on the same ids.
    if (event == 1 && (nodeId == kCloseKey1 || nodeId == kCloseKey2)) CloseForm(kCloseMs);
    return 1;
}

void TableHelpPageForm::Answer(TOVStrings& values) {
    if (!PageRequest::IsAttribute(&values, u"imgpath") || !appData) return;
    TOVString templ = values[0];
    values[0].Format(templ.Text(), appData->dataFolder);
}
