// Scenario text from outside: parse it, then write every send line and match every expect line against
// bytes taken from the input itself.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "peertext.h"
#include "scenario.h"
#include "scenariocodec.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    Scenario s;
    if (!s.Parse(text, "fuzz.scn")) {
        if (s.GetError().compare(0, 9, "fuzz.scn:") != 0) std::abort();
        return 0;
    }
    for (const ScenarioLine& line : s.GetLines()) {
        std::vector<unsigned char> payload;
        if (line.kind == ScenarioLine::kSend) {
            if (!ScenarioCodec::Encode(line.fields, &payload)) std::abort();
            std::string why;
            // What a send line writes, the same fields read back.
            if (!ScenarioCodec::Match(line.fields, payload.data(), (int)payload.size(), &why)) std::abort();
        }
        if (line.kind == ScenarioLine::kExpect) {
            std::string why;
            ScenarioCodec::Match(line.fields, data, (int)size, &why);
            ScenarioCodec::DescribeAs(line.code, data, (int)size, line.fields);
            ScenarioCodec::Describe(line.code, line.fields);
        }
    }
    std::u16string units;
    for (size_t i = 0; i + 1 < size; i += 2)
        units.push_back((char16_t)(data[i] | data[i + 1] << 8));
    PeerText::Quote(units);
    return 0;
}
