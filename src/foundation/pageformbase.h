#pragma once
#include "keyedform.h"
#include "tovcontrol.h"

class AppData;
class PageView;

// What the page forms share: a page view from the host placed from an anchor node of the form, the
// page loaded from the game folder and themed, input and updates passed to it, the page's value
// requests answered by the form, and the keys that end the form. Until a page is loaded the form neither
// moves, paints nor feeds its view, and without a view from the host it shows no page at all.
class PageFormBase : public KeyedForm, public TOVCtrlObserver {
public:
    void Free() override;
    int InitForm() override; // the keys watched, the anchor found
    int HandleFormMsg(unsigned long msg, unsigned long wparam, unsigned long lparam) override;
    int Update() override;
    void Draw() override;
    int HandleCtrlMsg(TOVControl* ctrl, unsigned long msg, unsigned long param) override;

    int IsPageLoaded() const { return pageView && loaded; }

    struct Look {
        int x, y, width, height, style; // where the view is created, its size and style
        int dx, dy;                      // its place: the anchor's own position plus this
        int paintLast;                   // 1: the page is painted after the sibling forms
        int withParent;                  // 1: the anchor's parent's position is added too
    };

    DUVUCNode* anchor; // NULL when the package lacks it
    PageView* pageView; // owned
    TOVString pageAddress;
    int loaded;
    AppData* appData; // set by the scene right after creation; not owned

protected:
    PageFormBase(DUVUWSEngine* engine, DUVUWSFrame* frame, int anchorId, const Look& look, const Keys& keys);
    ~PageFormBase() override;

    // A new page view from the host (kept until Free); 0 when the host gives none.
    int TakePageView();
    // Creates the view taken, watches it and loads the page at path below the data folder; 0 without a view.
    int OpenPage(const TOVString& path);
    // A new view from the host, opened at path; 0 without one.
    int OpenNewPage(const TOVString& path);
    // The path of a page of the game's list (AppData::kPage...); empty without app data.
    TOVString GamePage(int page) const;
    // Loads the page at path below the data folder into the view opened, keeping its address.
    void LoadFile(const TOVString& path);
    // Loads the address kept again: the page asks for all its values anew.
    void LoadAddress();
    // Where the view goes this update: the anchor (and its parent) plus the look's offset.
    TOVPoint PagePos();
    // A value request with at least one string; the form changes the list in place.
    virtual void Answer(TOVStrings& values) = 0;

private:
    const int anchorId;
    Look look;
};
