#pragma once
#include <string>
#include <vector>

// The game-data builder's plug-in point. A generator is a function that writes some files of the game folder:
//
//   TOV_GENERATOR(sounds) {
//       ctx.WriteFile("Sounds.SNL", bytes);
//   }
//
// The builder (tovdata) copies data/game/** into the game folder first, then runs every registered generator
// in name order. A generator reports a problem with ctx.Fail; the build then ends with an error.
namespace tovdata {

class BuildContext {
public:
    std::string srcDir; // the data/ folder of the source tree
    std::string outDir; // the game folder being built

    // Writes a file under outDir, creating its folders. relPath uses '/' and the exact spelling of the name.
    bool WriteFile(const std::string& relPath, const std::vector<unsigned char>& bytes);
    bool WriteText(const std::string& relPath, const std::string& text);
    // Reads a file under srcDir; false (and a Fail) when it cannot be read.
    bool ReadSource(const std::string& relPath, std::vector<unsigned char>* out);
    bool ReadSourceText(const std::string& relPath, std::string* out);
    // The same for a source a generator can do without: false without a Fail when the file is missing.
    bool ReadOptionalSourceText(const std::string& relPath, std::string* out);
    std::string OutPath(const std::string& relPath) const;
    std::string SrcPath(const std::string& relPath) const;

    void Log(const char* format, ...) __attribute__((format(printf, 2, 3)));
    void Fail(const char* format, ...) __attribute__((format(printf, 2, 3)));
    bool Failed() const { return failures > 0; }

    std::string current;              // the generator now running (for messages)
    std::vector<std::string> written; // every relPath written, in order
    int failures = 0;
    bool quiet = false;
};

typedef void (*GeneratorFn)(BuildContext& ctx);

struct GeneratorEntry {
    const char* name;
    GeneratorFn fn;
};

// The registered generators sorted by name.
std::vector<GeneratorEntry> RegisteredGenerators();

struct GeneratorRegistration {
    GeneratorRegistration(const char* name, GeneratorFn fn);
};

} // namespace tovdata

#define TOV_GENERATOR(name)                                                                                  \
    static void tovGenerator_##name(tovdata::BuildContext& ctx);                                             \
    static tovdata::GeneratorRegistration tovGeneratorReg_##name(#name, tovGenerator_##name);                \
    static void tovGenerator_##name(tovdata::BuildContext& ctx)
