/*
 * Shows a page view at a place derived from an anchor node and passes it the form's input, updates
 * and painting. TakePageView must obtain a view before OpenPage can create and load it, and the
 * other methods touch the view only once IsPageLoaded holds. The form keeps one view, which it
 * gives up in Free or when the next one is taken.
 */
#include "tablepageform.h"

#include "appdata.h"
#include "duvuwsengine.h"
#include "pagerequest.h"
#include "pagetheme.h"
#include "pageview.h"
#include "tovengine.h"

TablePageForm::TablePageForm(DUVUWSEngine* engine, DUVUWSFrame* frame, const Look& look)
    : FormBase(engine, frame), anchor(nullptr), pageView(nullptr), loaded(0), appData(nullptr), look(look) {}

TablePageForm::~TablePageForm() {}

void TablePageForm::Free() {
    FormBase::Free();
    if (pageView) {
        // Observing ends before the reference is dropped, because a view still held elsewhere
        // could otherwise call back into a freed form.
        pageView->RemoveObserver(this);
        pageView->Release();
        pageView = nullptr;
    }
}

int TablePageForm::TakePageView() {
    if (pageView) {
        // A second page replaces the first one.
        pageView->RemoveObserver(this);
        pageView->Release();
        pageView = nullptr;
        // Cleared so that the new view does not count as loaded before OpenPage has run for it.
        loaded = 0;
    }
    if (!appData || !appData->engine) return 0;
    pageView = static_cast<PageView*>(appData->engine->Query(kHostNewPageView));
    return pageView != nullptr;
}

int TablePageForm::OpenPage(const TOVString& path) {
    if (!pageView || !appData) return 0;
    TOVFont* font = appData->fonts[0];
    pageView->Create(appData->engine, appData->contentService, 0, GetEngine() ? GetEngine()->GetCanvas() : nullptr,
                     TOVPoint(look.x, look.y), TOVPoint(look.width, look.height), font, font, font, look.style);
    pageView->AddObserver(this);
    // No separator is added between folder and path, so one of them has to bring it; the theme
    // file name below relies on dataFolder ending in one.
    pageAddress = TOVString(u"file\\") + appData->dataFolder + path;
    pageView->LoadPage(pageAddress, 0, TOVString(), TOVString(), 0, 0);
    // The view is hidden while the theme is applied, so it is not shown half themed.
    pageView->SetShown(0);
    ApplyPageTheme(pageView, appData->dataFolder + u"KWLInfo.ini", appData->pageImages);
    pageView->SetShown(1);
    loaded = 1;
    return 1;
}

// With the anchor at (10, 20), its parent at (5, 30), withParent set and an offset of (2, 3), the
// page lands at (17, 53). Without an anchor only the offset counts.
TOVPoint TablePageForm::PagePos() {
    TOVPoint at = anchor ? anchor->GetPos() : TOVPoint(0, 0);
    if (look.withParent && anchor && anchor->GetParent()) {
        const TOVPoint p = anchor->GetParent()->GetPos();
        at = TOVPoint(at.x + p.x, at.y + p.y);
    }
    return TOVPoint(at.x + look.dx, at.y + look.dy);
}

int TablePageForm::HandleFormMsg(unsigned long msg, unsigned long wparam, unsigned long) {
    if (IsPageLoaded()) pageView->HandleMsg(msg, wparam);
    return 0;
}

int TablePageForm::Update() {
    if (IsPageLoaded()) {
        // The position is worked out anew on each update, so the page follows an anchor that
        // moves.
        pageView->SetPos(PagePos());
        pageView->Update(1);
    }
    FormBase::Update();
    return 0;
}

// The page normally covers the form's own children and lies under the forms that follow in the
// chain; paintLast puts it above those too.
void TablePageForm::Draw() {
    Paint();
    if (firstChild && visible) firstChild->Draw();
    if (!look.paintLast && IsPageLoaded()) pageView->Paint();
    if (next) next->Draw();
    if (look.paintLast && IsPageLoaded()) pageView->Paint();
}

int TablePageForm::HandleCtrlMsg(TOVControl*, unsigned long msg, unsigned long param) {
    if (TOVStrings* values = PageRequest::List(msg, param)) Answer(*values);
    return 0;
}
