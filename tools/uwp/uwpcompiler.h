#pragma once
#include <functional>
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
    // A picture drawn by the art generators, for "image KEY art \"name\"" lines.
    struct Art {
        int width = 0, height = 0;
        std::vector<unsigned short> pixels; // RGB565, rows without gaps
        std::vector<unsigned char> alpha;   // empty: opaque; else width * height values
    };
    // Fills the picture of a name; false when there is none.
    typedef std::function<bool(const std::string& name, Art* out)> ArtSource;

    static Result Compile(const std::string& source, const std::string& sourceName,
                          const ArtSource& art = ArtSource());
};
