/*
 * Gives file objects loading and saving defaults that fail, and a shared read step that resolves a
 * path, reads its bytes and traces what went wrong.
 */
#include "tovioobject.h"

#include <cstdio>

#include "tovdebug.h"
#include "tovpath.h"

// The base knows no format: a subclass that can be loaded or saved overrides these.
int TOVIoObject::LoadFmFile(const TOVString&) {
    return kDamaged;
}

int TOVIoObject::SaveToFile(const TOVString&) {
    return kWriteFailed;
}

void TOVIoObject::TraceLoad(const char* who, const char* name, const char* why) {
    char line[TOVPath::kMaxPath + 128];
    std::snprintf(line, sizeof line, "%s: %s: %s\n", who, name, why);
    TOVDebug::OutputA(line);
}

int TOVIoObject::ReadWholeFile(const char* who, const TOVString& path, char* host, int hostSize,
                               unsigned char** bytes, int* size) {
    *bytes = nullptr;
    *size = 0;
    if (!TOVPath::ToHost(path, host, hostSize)) {
        // Leaves a terminated, empty name for callers that use host in later messages, provided
        // the buffer has room for the terminator.
        if (hostSize > 0) host[0] = 0;
        TraceLoad(who, "(path)", "path too long");
        return kMissing;
    }
    int result = TOVPath::ReadFile(host, bytes, size);
    if (result != kOk) TraceLoad(who, host, result == kMissing ? "missing" : "cannot be read");
    return result;
}
