#pragma once
#include "duvucwin.h"

// A text: by number from the package, or set at run time. Alignment 0 left, 1 centre, 2 right; text mode 2
// wraps the whole text over lines.
class TOV_API DUVUCLabel : public DUVUCWin {
public:
    static DUVUCLabel* Create(DUVUWSEngine* engine);
    ~DUVUCLabel() override {}
    void SetAlign(int a) { extra[0] = a; }

protected:
    explicit DUVUCLabel(DUVUWSEngine* engine) : DUVUCWin(engine, KindLabel) {}
};
