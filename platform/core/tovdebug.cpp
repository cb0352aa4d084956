/*
 * Sends debug text to one shared sink, or to standard error while none is set. Wide text is
 * converted to UTF-8 and then takes the same path.
 */
#include "tovdebug.h"

#include <cstdio>

#include "tovstring.h"

namespace {
TOVDebugSink currentSink = nullptr;
void* currentContext = nullptr;
} // namespace

void TOVDebug::SetSink(TOVDebugSink sink, void* context) {
    currentSink = sink;
    currentContext = context;
}

void TOVDebug::OutputA(const char* text) {
    if (!text) return;
    if (currentSink)
        currentSink(currentContext, text);
    else
        std::fputs(text, stderr);
}

void TOVDebug::OutputW(const unsigned short* text) {
    if (!text) return;
    char buf[4096];
    TOVString(text).ToUtf8(buf, sizeof buf);
    OutputA(buf);
}
