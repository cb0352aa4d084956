/*
 * Fits the page base to the help page: the constructor passes look and close keys, InitForm takes
 * the view, and LoadHelpPage opens the page unless it is loaded.
 */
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

// The table slides its soft keys in on the same ids.
TableHelpPageForm::TableHelpPageForm(DUVUWSEngine* engine, DUVUWSFrame* frame)
    : PageFormBase(engine, frame, kAnchor, kHelpLook, {{kCloseKey1, kCloseKey2}, 0, kCloseMs}) {}

int TableHelpPageForm::InitForm() {
    PageFormBase::InitForm();
    TakePageView();
    return 0;
}

int TableHelpPageForm::LoadHelpPage() {
    if (!loaded) OpenPage(GamePage(AppData::kPageTableHelp));
    return 0;
}

void TableHelpPageForm::Answer(TOVStrings& values) {
    if (!PageRequest::IsAttribute(&values, u"imgpath") || !appData) return;
    // The first value is both the format and the target, so the template is copied before Format
    // overwrites it.
    TOVString templ = values[0];
    values[0].Format(templ.Text(), appData->dataFolder);
}
