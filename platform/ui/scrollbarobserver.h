#pragma once
#include "tovapi.h"

// Told when the user moves a scroll bar (the program's own SetPosition is not reported).
class TOV_API ScrollBarObserver {
public:
    ScrollBarObserver() {}
    virtual int OnScroll(int nodeId, int position, int param) = 0;
    virtual ~ScrollBarObserver() {}
};
