#pragma once
#include "duvucwin.h"

// A window with the frame look of the package: background, image, caption, border.
class TOV_API DUVUCWinFrame : public DUVUCWin {
public:
    static DUVUCWinFrame* Create(DUVUWSEngine* engine);
    ~DUVUCWinFrame() override {}
    void Paint() override;

protected:
    DUVUCWinFrame(DUVUWSEngine* engine, int kind) : DUVUCWin(engine, kind) {}
};
