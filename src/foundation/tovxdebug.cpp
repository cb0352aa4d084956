#include "tovxdebug.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "tovdebug.h"
#include "tovstring.h"

namespace {
// Lines are bounded at 1024 units with their terminator; longer ones are cut.
const int kLineUnits = 1024;

void WriteUnits(const char* utf8) {
    TOVString line = TOVString::FromUtf8(utf8);
    if (line.GetLength() > kLineUnits - 1) line = line.Left(kLineUnits - 1);
    TOVDebug::OutputW(line.Text());
}
} // namespace

extern "C" {

// The arguments follow the C runtime's narrow conventions (%s takes char*): the format is 8-bit text.
void tovxTrace(const char* format, ...) {
    if (!format) return;
    char formatted[kLineUnits * 4];
    va_list args;
    va_start(args, format);
    std::vsnprintf(formatted, sizeof formatted, format, args);
    va_end(args);
    WriteUnits(formatted);
    TOVDebug::OutputW(reinterpret_cast<const unsigned short*>(u"\r\n"));
}

// A module must not end its host: the failed expression is reported and the call returns.
void tovxAssert(const char* expression, const char* file, unsigned int line) {
    char text[kLineUnits * 4];
    std::snprintf(text, sizeof text, "Assertion failed: %s, file %s, line %u\r\n", expression ? expression : "",
                  file ? file : "", line);
    WriteUnits(text);
}

void tovxVerifyClass(const char* name, void* object, unsigned int size) {
    if (!object) return;
    const unsigned char* bytes = static_cast<const unsigned char*>(object);
    for (unsigned int i = 0; i < size / 4u; ++i) {
        unsigned int word;
        std::memcpy(&word, bytes + 4 * i, 4);
        if (word == 0xCCCCCCCCu || word == 0xCDCDCDCDu) {
            TOVDebug::OutputA("**** Warning : ");
            TOVDebug::OutputA(name ? name : "");
            TOVDebug::OutputA(", This Structure/Class has not been all initlized.");
            return;
        }
    }
}
}
