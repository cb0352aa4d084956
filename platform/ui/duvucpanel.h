#pragma once
#include "duvucwin.h"

// A panel that shows a graphic object (an image) at its top-left; it keeps its own reference on it.
class TOV_API DUVUCPanel : public DUVUCWin {
public:
    static DUVUCPanel* Create(DUVUWSEngine* engine);
    ~DUVUCPanel() override {}
    void Free() override;
    void Paint() override;

    void SetGrpObject(TOVObject* obj); // NULL: nothing shown
    TOVObject* GetGrpObject() const { return grp; }

protected:
    explicit DUVUCPanel(DUVUWSEngine* engine) : DUVUCWin(engine, KindPanel), grp(nullptr) {}
    TOVObject* grp;
};
