// Builds every UI package of the game folder from its readable source under data/ui/.
#include <algorithm>
#include <filesystem>

#include "generator.h"
#include "packageart.h"
#include "uwpcompiler.h"

TOV_GENERATOR(uipackages) {
    std::error_code ec;
    std::vector<std::string> sources;
    // With ec passed, a folder that cannot be opened yields an empty loop instead of an exception.
    for (auto& e : std::filesystem::directory_iterator(ctx.SrcPath("ui"), ec))
        if (e.is_regular_file() && e.path().extension() == ".uwps") sources.push_back(e.path().filename().string());
    // Directory order is unspecified; sorting keeps the order of builds and log lines the same on
    // each machine.
    std::sort(sources.begin(), sources.end());
    for (const std::string& name : sources) {
        std::string text;
        if (!ctx.ReadSourceText("ui/" + name, &text)) continue;
        // Capturing ctx by reference is enough, as the function is used only during the Compile
        // call below.
        auto art = [&ctx](const std::string& artName, UwpCompiler::Art* a) {
            return PackageArt::Find(ctx, artName, &a->width, &a->height, &a->pixels, &a->alpha);
        };
        UwpCompiler::Result r = UwpCompiler::Compile(text, "ui/" + name, art);
        // One broken source is reported and skipped, so the remaining packages still get built.
        if (!r.ok) {
            ctx.Fail("%s", r.error.c_str());
            continue;
        }
        ctx.WriteFile(r.packageName, r.bytes);
        ctx.Log("%s: %d frames, %d bytes", r.packageName.c_str(), r.frames, (int)r.bytes.size());
    }
}
