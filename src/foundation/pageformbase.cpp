/*
 * Runs one host-supplied page view inside a form. TakePageView gets the view, OpenPage creates,
 * loads and themes it, and from then on Update, Draw and HandleFormMsg pass their work to it.
 * LoadFile and LoadAddress use the view without testing it, so a view must have been taken before
 * either is called. Value requests from the page come back through HandleCtrlMsg and end in the
 * derived form's Answer.
 */
#include "pageformbase.h"

#include "appdata.h"
#include "duvuwsengine.h"
#include "pagerequest.h"
#include "pagetheme.h"
#include "pageview.h"
#include "tovengine.h"

PageFormBase::PageFormBase(DUVUWSEngine* engine, DUVUWSFrame* frame, int anchorId, const Look& look,
                           const Keys& keys)
    : KeyedForm(engine, frame, keys), anchor(nullptr), pageView(nullptr), loaded(0), appData(nullptr),
      anchorId(anchorId), look(look) {}

PageFormBase::~PageFormBase() {}

int PageFormBase::InitForm() {
    KeyedForm::InitForm();
    anchor = Node(anchorId);
    return 0;
}

void PageFormBase::Free() {
    KeyedForm::Free();
    if (pageView) {
        pageView->RemoveObserver(this);
        pageView->Release();
        pageView = nullptr;
    }
}

int PageFormBase::TakePageView() {
    if (pageView) {
        // A second page replaces the first one.
        pageView->RemoveObserver(this);
        pageView->Release();
        pageView = nullptr;
        // The new view is not created yet; with the flag left at 1, Update and Draw would use it
        // before OpenPage has run.
        loaded = 0;
    }
    if (!appData || !appData->engine) return 0;
    pageView = static_cast<PageView*>(appData->engine->Query(kHostNewPageView));
    return pageView != nullptr;
}

int PageFormBase::OpenPage(const TOVString& path) {
    if (!pageView || !appData) return 0;
    TOVFont* font = appData->fonts[0];
    pageView->Create(appData->engine, appData->contentService, 0, GetEngine() ? GetEngine()->GetCanvas() : nullptr,
                     TOVPoint(look.x, look.y), TOVPoint(look.width, look.height), font, font, font, look.style);
    // Observing starts before the load, so a value request made while the page loads already
    // reaches Answer.
    pageView->AddObserver(this);
    LoadFile(path);
    pageView->SetShown(0);
    ApplyPageTheme(pageView, appData->dataFolder + u"KWLInfo.ini", appData->pageImages);
    pageView->SetShown(1);
    loaded = 1;
    return 1;
}

int PageFormBase::OpenNewPage(const TOVString& path) {
    return TakePageView() && OpenPage(path);
}

TOVString PageFormBase::GamePage(int page) const {
    return appData ? appData->pagePaths[page] : TOVString();
}

void PageFormBase::LoadFile(const TOVString& path) {
    pageAddress = TOVString(u"file\\") + appData->dataFolder + path;
    LoadAddress();
}

void PageFormBase::LoadAddress() {
    pageView->LoadPage(pageAddress, 0, TOVString(), TOVString(), 0, 0);
}

// Adds at most one parent level. With the anchor at (10, 20), its parent at (5, 40) and an offset
// of (2, -3), the result is (17, 57) with withParent set and (12, 17) without.
TOVPoint PageFormBase::PagePos() {
    TOVPoint at = anchor ? anchor->GetPos() : TOVPoint(0, 0);
    if (look.withParent && anchor && anchor->GetParent()) {
        const TOVPoint p = anchor->GetParent()->GetPos();
        at = TOVPoint(at.x + p.x, at.y + p.y);
    }
    return TOVPoint(at.x + look.dx, at.y + look.dy);
}

int PageFormBase::HandleFormMsg(unsigned long msg, unsigned long wparam, unsigned long) {
    if (IsPageLoaded()) pageView->HandleMsg(msg, wparam);
    return 0;
}

int PageFormBase::Update() {
    if (IsPageLoaded()) {
        // The place is worked out anew each time, before the page's own update, so the page
        // follows an anchor that moves.
        pageView->SetPos(PagePos());
        pageView->Update(1);
    }
    KeyedForm::Update();
    return 0;
}

void PageFormBase::Draw() {
    Paint();
    if (firstChild && visible) firstChild->Draw();
    if (!look.paintLast && IsPageLoaded()) pageView->Paint();
    if (next) next->Draw();
    if (look.paintLast && IsPageLoaded()) pageView->Paint();
}

int PageFormBase::HandleCtrlMsg(TOVControl*, unsigned long msg, unsigned long param) {
    if (TOVStrings* values = PageRequest::List(msg, param)) Answer(*values);
    return 0;
}
