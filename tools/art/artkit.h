#pragma once
// Pieces the art generators share: the game's palette, its backgrounds, cards and chips, and writing images
// into the game folder.
#include <string>
#include <vector>

#include "generator.h"
#include "raster.h"

namespace art {

// The cobalt look: deep blues, gold for titles, off-white cards.
constexpr Rgba kCobaltDeep = Rgba::Hex(0x06123A);
constexpr Rgba kCobalt = Rgba::Hex(0x173F94);
constexpr Rgba kCobaltLight = Rgba::Hex(0x3E7BE0);
constexpr Rgba kNavyInk = Rgba::Hex(0x040A22);
constexpr Rgba kGoldLight = Rgba::Hex(0xFFE9A0);
constexpr Rgba kGold = Rgba::Hex(0xF0B43C);
constexpr Rgba kGoldDark = Rgba::Hex(0x9A5E10);
constexpr Rgba kCardWhite = Rgba::Hex(0xFAF8F0);
constexpr Rgba kSuitRed = Rgba::Hex(0xD42A2F);
constexpr Rgba kSuitBlack = Rgba::Hex(0x181A24);
constexpr Rgba kIce = Rgba::Hex(0xBFE0FF);

// The felt of the game's screens: a cobalt glow around (cx, cy), grain, darker corners and faint suits.
Raster CobaltFelt(int w, int h, float cx, float cy);

// A playing card face: rank text ("A", "10") and suit, w x h pixels, with a soft border.
Raster CardFace(const std::string& rank, SuitKind suit, int w, int h);
// A card back in the house pattern.
Raster CardBack(int w, int h);
// A casino chip of diameter d in the given main colour.
Raster Chip(int d, Rgba colour);

// Writes an image or a pack of images into the game folder; a failure is reported through ctx.
void WriteImage(tovdata::BuildContext& ctx, const std::string& name, const Raster& r, bool dither);
void WriteImagePack(tovdata::BuildContext& ctx, const std::string& name, const std::vector<Raster>& images);

} // namespace art
