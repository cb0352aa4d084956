#pragma once
#include <string>

#include "generator.h"
#include "raster.h"

// Pictures that art generators draw for the UI packages, found by name. A package source takes one with
//
//   image 0x0FFB08ED art "lobby.halo.tables"
//
// and a set of pictures is registered like a generator:
//
//   TOV_PACKAGE_ART(lobby) {
//       art.Put("lobby.halo.tables", TablesHalo());
//   }
//
// The sets are drawn once, the first time a package asks for a picture, whatever order the generators run in.
class PackageArt {
public:
    typedef void (*SetFn)(PackageArt& art, tovdata::BuildContext& ctx);
    struct Registration {
        Registration(const char* name, SetFn fn);
    };

    // A picture of that name; a second picture of the same name is a failure of the build.
    void Put(const std::string& name, const Raster& picture, bool dither = false);

    // The picture of that name in RGB565 (alpha empty when it is opaque); false when no set draws it.
    static bool Find(tovdata::BuildContext& ctx, const std::string& name, int* width, int* height,
                     std::vector<unsigned short>* pixels, std::vector<unsigned char>* alpha);

private:
    explicit PackageArt(tovdata::BuildContext& c) : ctx(c) {}
    tovdata::BuildContext& ctx;
};

#define TOV_PACKAGE_ART(name)                                                                                \
    static void tovPackageArt_##name(PackageArt& art, tovdata::BuildContext& ctx);                           \
    static PackageArt::Registration tovPackageArtReg_##name(#name, tovPackageArt_##name);                    \
    static void tovPackageArt_##name(PackageArt& art, tovdata::BuildContext& ctx)
