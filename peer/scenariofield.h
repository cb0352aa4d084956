#pragma once
#include <string>
#include <vector>

// One typed field of a scenario line, as written in the file.
struct ScenarioField {
    enum Type {
        kInt,     // i:N       one int32
        kString,  // s:TEXT    int32 unit count, UTF-16 units, padding to 4
        kKey,     // k:W1,W0   two int32, word1 first
        kKey0,    // k0:W0,W1  two int32, word0 first
        kRaw,     // x:HEX     the bytes as they stand
        kAnyWord, // *         one int32 of any value
        kRest     // ...       whatever is left, maybe nothing
    };
    int type = kInt;
    // Ints and keys in wire order (a key's first word is words[0]); anyWord marks a * in that place.
    unsigned int words[2] = {0, 0};
    int anyWord[2] = {0, 0};
    int anyString = 0; // s:*
    std::u16string text;
    std::vector<unsigned char> bytes;
};
