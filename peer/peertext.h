#pragma once
#include <string>

// Text conversions of the peer: scenario files are UTF-8, the wire carries UTF-16 units.
class PeerText {
public:
    // 1 when utf8 is well-formed; characters above U+FFFF become surrogate pairs.
    static int Utf8ToUtf16(const std::string& utf8, std::u16string* out);
    // The units as a quoted scenario string: UTF-8 where the units are well-formed, escapes otherwise.
    static std::string Quote(const std::u16string& units);
    // Upper-case hex of at most maxBytes bytes, then "..(+N bytes)" for what was cut.
    static std::string Hex(const unsigned char* data, int n, int maxBytes);
    // "0x%08X".
    static std::string Code(unsigned int code);
};
