#pragma once
#include "tovapi.h"

// Sees every message a connection sends and takes in, for traffic logs. Called synchronously: on Send for
// what goes out, and from inside Poll when a message arrives (once, however often it is offered).
class TOV_API ConnectionTap {
public:
    enum { kSent = 0, kReceived = 1 };
    virtual void OnTapMessage(int direction, unsigned int code, const void* data, int length) = 0;
    virtual ~ConnectionTap() {}
};
