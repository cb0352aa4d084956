/*
 * Runs the registered drawing functions on the first Find and keeps their pictures in a map by
 * name, from which later calls copy.
 */
#include "packageart.h"

#include <map>
#include <vector>

#include "imgwriter.h"

namespace {

struct SetEntry {
    const char* name;
    PackageArt::SetFn fn;
};

std::vector<SetEntry>& Sets() {
    // A function-local static is built on first use, so sets can register from the static
    // constructors of any file.
    static std::vector<SetEntry> sets;
    return sets;
}

std::map<std::string, Image565>& Pictures() {
    static std::map<std::string, Image565> pictures;
    return pictures;
}

} // namespace

PackageArt::Registration::Registration(const char* name, SetFn fn) {
    Sets().push_back({name, fn});
}

void PackageArt::Put(const std::string& name, const Raster& picture, bool dither) {
    if (Pictures().count(name)) {
        ctx.Fail("package art '%s' is drawn twice", name.c_str());
        return;
    }
    Image565 img = picture.ToImage565(dither);
    Pictures()[name] = img;
}

bool PackageArt::Find(tovdata::BuildContext& ctx, const std::string& name, int* width, int* height,
                      std::vector<unsigned short>* pixels, std::vector<unsigned char>* alpha) {
    static bool drawn = false;
    if (!drawn) {
        // Set before the drawing, so a set that calls Find itself does not start the sets again.
        drawn = true;
        PackageArt art(ctx);
        for (const SetEntry& s : Sets())
            s.fn(art, ctx);
    }
    auto it = Pictures().find(name);
    // The four outputs are left alone when the name is unknown.
    if (it == Pictures().end()) return false;
    *width = it->second.width;
    *height = it->second.height;
    *pixels = it->second.pixels;
    *alpha = it->second.alpha;
    return true;
}
