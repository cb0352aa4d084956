#pragma once
#include "duvucnode.h"

// A node that draws on its engine's canvas.
class TOV_API DUVUCWin : public DUVUCNode {
public:
    static DUVUCWin* Create(DUVUWSEngine* engine);
    ~DUVUCWin() override {}

protected:
    DUVUCWin(DUVUWSEngine* engine, int kind) : DUVUCNode(engine, kind) {}
};
