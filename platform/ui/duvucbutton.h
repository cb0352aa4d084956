#pragma once
#include "duvucwin.h"

// A key: it takes the focus, and select or a pointer press activates it (when shown and enabled).
class TOV_API DUVUCButton : public DUVUCWin {
public:
    static DUVUCButton* Create(DUVUWSEngine* engine);
    ~DUVUCButton() override {}

    void Paint() override;
    int IsFocusable() override;
    int OnKey(int code) override;
    int OnPointerDown(const TOVPoint& screen) override;

protected:
    explicit DUVUCButton(DUVUWSEngine* engine) : DUVUCWin(engine, KindButton) {}
};
