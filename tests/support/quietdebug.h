#pragma once
#include "tovdebug.h"

// The platform's debug lines dropped while it lives: the readers complain about every hostile input, and a
// fuzz run would spend its time writing them.
class QuietDebug {
public:
    QuietDebug() { TOVDebug::SetSink(&Drop, nullptr); }
    ~QuietDebug() { TOVDebug::SetSink(nullptr, nullptr); }
    QuietDebug(const QuietDebug&) = delete;
    QuietDebug& operator=(const QuietDebug&) = delete;

private:
    static void Drop(void*, const char*) {}
};
