// tovdata: builds the game folder. Copies data/game/** verbatim (the step named "copy"), then runs every
// registered generator in name order. --only runs only the steps named, which is how the tests' own data
// folder is built from tests/data.
// Usage: tovdata --src <data folder> --out <game folder> [--only name[,name]] [--list] [--quiet]
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "filewriter.h"
#include "generator.h"

namespace fs = std::filesystem;

namespace {
// Returns 2 for a wrong command line, which sets it apart from the 1 of a failed build.
int Usage() {
    std::fprintf(stderr,
                 "usage: tovdata --src <data folder> --out <game folder> [--only a,b] [--list] [--quiet]\n");
    return 2;
}

bool Selected(const std::string& only, const char* name) {
    if (only.empty()) return true;
    // Commas around both sides make only whole names match: "art_table" does not select
    // "art_tablescreen". A space after a comma would become part of the name.
    std::string list = "," + only + ",";
    return list.find("," + std::string(name) + ",") != std::string::npos;
}

void CopyVerbatim(tovdata::BuildContext& ctx) {
    ctx.current = "copy";
    fs::path root = fs::path(ctx.srcDir) / "game";
    std::error_code ec;
    if (!fs::is_directory(root, ec)) {
        ctx.Fail("no folder %s", root.string().c_str());
        return;
    }
    std::vector<fs::path> files;
    // A listing error ends the loop and is reported below; files found before it are still copied.
    for (auto it = fs::recursive_directory_iterator(root, ec);
         !ec && it != fs::recursive_directory_iterator(); it.increment(ec))
        if (it->is_regular_file()) files.push_back(it->path());
    if (ec) ctx.Fail("cannot list %s: %s", root.string().c_str(), ec.message().c_str());
    // Directory order is unspecified, so sorting keeps the order of writes the same from run to
    // run.
    std::sort(files.begin(), files.end());
    for (const auto& f : files) {
        std::vector<unsigned char> bytes;
        std::string error;
        if (!ReadWholeFile(f.string(), &bytes, &error)) {
            ctx.Fail("%s", error.c_str());
            // Going on after an unreadable file lets one run report all of them.
            continue;
        }
        // The name is relative to the game folder, with forward slashes on every platform:
        // game/a/b.ini is written as a/b.ini.
        ctx.WriteFile(fs::relative(f, root).generic_string(), bytes);
    }
    ctx.Log("%zu files copied", files.size());
}
} // namespace

int main(int argc, char** argv) {
    tovdata::BuildContext ctx;
    std::string only;
    bool list = false;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        // An option that lacks its value as the last argument fails this test and falls through to
        // Usage.
        if (a == "--src" && i + 1 < argc)
            ctx.srcDir = argv[++i];
        else if (a == "--out" && i + 1 < argc)
            ctx.outDir = argv[++i];
        else if (a == "--only" && i + 1 < argc)
            only = argv[++i];
        else if (a == "--list")
            list = true;
        else if (a == "--quiet")
            ctx.quiet = true;
        else
            return Usage();
    }
    std::vector<tovdata::GeneratorEntry> generators = tovdata::RegisteredGenerators();
    // Handled before the folder check, so --list works without --src and --out.
    if (list) {
        for (const auto& g : generators)
            std::printf("%s\n", g.name);
        return 0;
    }
    if (ctx.srcDir.empty() || ctx.outDir.empty()) return Usage();

    std::error_code ec;
    // A folder that already exists is no error here.
    fs::create_directories(ctx.outDir, ec);
    if (ec) {
        std::fprintf(stderr, "tovdata: cannot create %s: %s\n", ctx.outDir.c_str(), ec.message().c_str());
        return 1;
    }
    if (Selected(only, "copy")) CopyVerbatim(ctx);
    for (const auto& g : generators) {
        if (!Selected(only, g.name)) continue;
        ctx.current = g.name;
        // The list of written files grows over all steps, so the difference is this step's share:
        // 40 before and 44 after logs 4.
        size_t before = ctx.written.size();
        g.fn(ctx);
        ctx.Log("%zu files", ctx.written.size() - before);
    }
    ctx.current.clear();
    // A failure does not stop the later steps; it is counted and turns into exit code 1 here.
    if (ctx.Failed()) {
        std::fprintf(stderr, "tovdata: %d error(s)\n", ctx.failures);
        return 1;
    }
    return 0;
}
