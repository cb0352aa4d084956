#pragma once
#include <string>
#include <vector>

#include "scenarioline.h"

// Writes the payload of a send line and matches a client payload against an expect line, with the same
// encoding as the client: little-endian int32, strings as unit count, UTF-16 units and padding to 4.
class ScenarioCodec {
public:
    // The payload of fields without wildcards. 0 when a field cannot be sent (a wildcard).
    static int Encode(const std::vector<ScenarioField>& fields, std::vector<unsigned char>* out);
    // 1 when the payload matches the fields exactly. On 0, *why says which field differs.
    static int Match(const std::vector<ScenarioField>& fields, const unsigned char* data, int length,
                     std::string* why);
    // "0xE0001001 i:5 s:"a" ..." as it would be written in a scenario.
    static std::string Describe(unsigned int code, const std::vector<ScenarioField>& fields);
    // A received message decoded with the types of the fields (as far as they fit), the rest as x:HEX.
    static std::string DescribeAs(unsigned int code, const unsigned char* data, int length,
                                  const std::vector<ScenarioField>& fields);
    static std::string DescribeRaw(unsigned int code, const unsigned char* data, int length);
};
