#pragma once
#include "tovapi.h"

// Our replacement of the debugger output. Text goes to a sink the host sets (standard error by default);
// tests set their own to read what was written.
typedef void (*TOVDebugSink)(void* context, const char* utf8);

class TOV_API TOVDebug {
public:
    static void SetSink(TOVDebugSink sink, void* context); // NULL puts back standard error
    static void OutputA(const char* text);
    static void OutputW(const unsigned short* text);
};
