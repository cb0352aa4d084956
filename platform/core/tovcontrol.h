#pragma once
#include "tovapi.h"
#include "tovfarray.h"
#include "tovobject.h"
#include "tovtypes.h"

class TOVCanvas;
class TOVControl;

// The observer interface of controls. param is pointer-sized: page views pass a TOVStrings* in it.
class TOV_API TOVCtrlObserver {
public:
    virtual int HandleCtrlMsg(TOVControl* ctrl, unsigned long msg, unsigned long param) = 0;
    virtual ~TOVCtrlObserver() {}
};

// A grid calls this before (phase 1) and after (phase 2) it draws each visible item, and (phase 3) when an
// item's content rectangle is asked for.
class TOV_API TOVGridDrawObserver {
public:
    virtual int OnDrawItem(int gridId, int phase, TOVRect* itemRect, int index) = 0;
    virtual ~TOVGridDrawObserver() {}
};

// Base of the control family: the module's grids and the host's page view.
class TOV_API TOVControl : public TOVObject {
public:
    void Free() override;
    void Releasei() override { delete this; }
    ~TOVControl() override;

    virtual void SetCanvas(TOVCanvas* c) { canvas = c; }
    virtual void SetTabNextCtrl(TOVControl* next) { tabNext = next; }
    virtual void ChangeTabStop(int on) { tabStop = on; }
    virtual void SetSize(const TOVPoint& s) { size = s; }
    virtual void SetPos(const TOVPoint& p) { pos = p; }
    virtual void RedrawNow() { Draw(); }
    // Paints this control, then every control linked after it.
    virtual void Draw();
    virtual void SetFocused(int on) { focused = on; }
    virtual void SetEnabled(int on) { enabled = on; }
    virtual void SetShown(int on) { shown = on; }
    virtual int IsFocused() { return focused; }
    virtual int IsEnabled() { return enabled; }
    virtual int IsShown() { return shown; }
    virtual void Paint() {}
    virtual int Update(int) { return 0; }
    virtual int HandleMsg(unsigned long, unsigned long) { return 0; }

    void AddObserver(TOVCtrlObserver* o); // plain, uncounted; an observer already listed is not added twice
    void RemoveObserver(TOVCtrlObserver* o);
    // Runs HandleCtrlMsg(this, id, code) on every registered observer, at once.
    void PostMessage(unsigned long id, unsigned long code);
    TOVPoint ClientToCanvas(const TOVPoint& p) const; // control-relative to canvas coordinates
    // Links c at the end of this control's chain (as the first free link); the chain then owns it. A control
    // that is already in the chain, or NULL, is not linked again.
    void AddNext(TOVControl* c);
    // Releases this control and every control linked after it, each exactly once.
    void ReleaseAll();

    int GetId() const { return id; }
    void SetId(int i) { id = i; }
    TOVCanvas* GetCanvas() const { return canvas; }
    TOVControl* GetParent() const { return parent; }
    void SetParent(TOVControl* p) { parent = p; } // not counted: a parent outlives its children
    TOVControl* GetLinked(int which) const { return which == 0 || which == 1 ? linked[which] : nullptr; }
    TOVPoint GetPos() const { return pos; }
    TOVPoint GetSize() const { return size; }

    enum { kMaxChain = 64 }; // controls reached through the links; a longer chain is cut

protected:
    TOVControl();
    // This control and every control linked after it, each once, in chain order; the number found.
    int CollectChain(TOVControl** out, int max);

    int id;
    TOVCanvas* canvas;
    TOVControl* parent;
    TOVPoint pos;
    TOVPoint size;
    int shown;
    int enabled;
    int focused;
    int tabStop;
    TOVControl* tabNext;
    TOVFArray<TOVCtrlObserver*> observers;
    TOVControl* linked[2]; // the first and second linked controls; either may be NULL
};
