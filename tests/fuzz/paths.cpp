// Paths taken from outside input and the whole-file read: a path that passes the safety test never climbs
// out of its folder in its host form, a host path is never cut into another one, and what is written
// through the temporary file reads back byte for byte with no temporary file left.
//
// Input: a path as UTF-16 units (two bytes each) up to a zero unit, then the bytes of a file.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

#include "fuzzcheck.h"
#include "fuzzfolder.h"
#include "tovmem.h"
#include "tovpath.h"
#include "tovstring.h"

using fuzz::Check;

namespace {

const std::string& Folder() {
    static const std::string dir = FuzzFolder("paths");
    return dir;
}

// No element of a host path ("/"-separated) is "..".
bool StaysInside(const char* host) {
    const char* start = host;
    for (const char* p = host;; ++p) {
        if (*p == '/' || *p == 0) {
            if (p - start == 2 && start[0] == '.' && start[1] == '.') return false;
            if (*p == 0) return true;
            start = p + 1;
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > 64 * 1024) return 0;
    std::vector<unsigned short> units;
    size_t at = 0;
    for (; at + 1 < size; at += 2) {
        const unsigned short u = (unsigned short)(data[at] | data[at + 1] << 8);
        if (u == 0) break;
        units.push_back(u);
    }
    at = at + 2 < size ? at + 2 : size;
    const TOVString path((int)units.size(), units.data());

    char host[TOVPath::kMaxPath];
    const int converted = TOVPath::ToHost(path, host, sizeof host);
    if (converted) {
        Check(std::strlen(host) < sizeof host && !std::strchr(host, '\\'));
        if (TOVPath::IsSafeRelative(path)) Check(host[0] != '/' && StaysInside(host));
    }
    // A small buffer cuts the path: refused, never another name.
    char small[16];
    if (TOVPath::ToHost(path, small, sizeof small)) Check(converted && std::strcmp(small, host) == 0);

    const std::string file = Folder() + "whole.bin";
    Check(TOVPath::WriteFileAtomically(file.c_str(), data + at, (int)(size - at)) == 0);
    unsigned char* bytes = nullptr;
    int got = -1;
    Check(TOVPath::ReadFile(file.c_str(), &bytes, &got) == 0);
    Check(got == (int)(size - at) && (got == 0 || std::memcmp(bytes, data + at, (size_t)got) == 0));
    TOVMem::Free(bytes);
    Check(TOVPath::RemoveStaleTemporaries(file.c_str()) == 0);
    return 0;
}
