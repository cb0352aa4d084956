// The runner's input script: any text either parses into events in frame order or is refused with a line.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "keyscript.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    KeyScript s;
    if (!s.Parse(text)) {
        if (s.Error().compare(0, 5, "line ") != 0 || !s.Events().empty()) std::abort();
        return 0;
    }
    int last = 0;
    for (const ScriptEvent& e : s.Events()) {
        if (e.frame < last) std::abort();
        last = e.frame;
    }
    return 0;
}
