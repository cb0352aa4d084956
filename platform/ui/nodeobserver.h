#pragma once
#include "tovapi.h"

// Told when a node it watches is activated (event 1 = pressed).
class TOV_API NodeObserver {
public:
    NodeObserver() {}
    virtual int OnNodeEvent(int nodeId, int event, int param) = 0;
    virtual ~NodeObserver() {}
};
