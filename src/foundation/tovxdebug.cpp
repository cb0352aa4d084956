#include "tovxdebug.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "tovdebug.h"
#include "tovstring.h"

namespace {
// Lines are bounded at 1024 units with their terminator; longer ones are cut.
const int kLineUnits = 1024;

// Writes one line cut to 1023 units, then the line break. A cut never splits a surrogate pair.
void WriteLine(const char* utf8) {
    TOVString line = TOVString::FromUtf8(utf8);
    if (line.GetLength() > kLineUnits - 1) {
        int keep = kLineUnits - 1;
        unsigned short last = *line.GetAt(keep - 1);
        if (last >= 0xD800 && last < 0xDC00) --keep;
        line = line.Left(keep);
    }
    TOVDebug::OutputW(line.Text());
    TOVDebug::OutputW(reinterpret_cast<const unsigned short*>(u"\r\n"));
}
} // namespace

extern "C" {

// The arguments follow the C runtime's narrow conventions (%s takes char*): the format is 8-bit text.
void tovxTrace(const char* format, ...) {
    if (!format) return;
    // Room for 1023 units of up to four bytes each; vsnprintf cuts and terminates what is longer.
    char formatted[kLineUnits * 4];
    formatted[0] = 0;
    va_list args;
    va_start(args, format);
    if (std::vsnprintf(formatted, sizeof formatted, format, args) < 0) formatted[0] = 0;
    va_end(args);
    WriteLine(formatted);
}

// A module must not end its host: the failed expression is reported and the call returns.
void tovxAssert(const char* expression, const char* file, unsigned int line) {
    char text[kLineUnits * 4];
    std::snprintf(text, sizeof text, "Assertion failed: %s, file %s, line %u", expression ? expression : "",
                  file ? file : "", line);
    WriteLine(text);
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
