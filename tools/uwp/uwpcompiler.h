#pragma once
#include <string>
#include <vector>

// Compiles the readable source of a UI package (data/ui/*.uwps) into the package format the platform
// reads (see docs/formats.md). Plain C++: the builder and the tests use it alike.
class UwpCompiler {
public:
    struct Result {
        bool ok = false;
        std::string error;       // "name:line: what"
        std::string packageName; // from the "package" line
        std::vector<unsigned char> bytes;
        int frames = 0;
    };
    static Result Compile(const std::string& source, const std::string& sourceName);
};
