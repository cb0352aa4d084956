/*
 * Tests drawing and decoding of TOVImage, together with the blend table that mixes an image into
 * the screen. Images are built from the test writer's bytes, from hand-made headers or directly in
 * memory, then drawn on a small canvas whose pixels are compared with values worked out
 * independently. The widest check rebuilds the expected picture pixel by pixel in plain, blended
 * and tinted mode, and repeats it after the alpha has changed and after run finding has been
 * denied memory. The decoding tests feed in malformed byte strings and expect a refusal that
 * leaves the image empty. Images and tables are counted objects, so a test releases what it
 * creates.
 */
#include <ostream>
#include <gtest/gtest.h>

#include <climits>
#include <cstring>

#include "gfxtesting.h"
#include "tovblendtable8.h"
#include "tovcanvas.h"
#include "tovimage.h"
#include "tovmem.h"

using gfxtest::Make;
using gfxtest::Solid;

namespace {

// A w x h image whose pixel (x, y) is 1 + x + 16 * y: every pixel tells where it came from.
Image565 Numbered(int w, int h) {
    // Values start at 1, so an image pixel can't be mistaken for the canvas background 0. They
    // stay unique only up to 16 columns, because a row adds 16: pixel (4, 3) of a 5 x 4 image is 1
    // + 4 + 48 = 53.
    Image565 img = Solid(w, h, 0);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            img.pixels[(size_t)y * w + x] = (unsigned short)(1 + x + 16 * y);
    return img;
}

} // namespace

// A position for the image's top left corner on the canvas; it may lie far outside.
struct DrawCase {
    const char* name;
    int x, y;
};
// Printed by its name, so test names stay short and the same from build to build.
inline void PrintTo(const DrawCase& c, std::ostream* os) { *os << c.name; }


// Runs one drawing check for each position in the Edges list below.
class ImageDraw : public ::testing::TestWithParam<DrawCase> {};

// The drawn pixels are exactly the image's pixels that fall on the canvas, and nothing else changes.
TEST_P(ImageDraw, CopiesOnlyWhatFallsOnTheCanvas) {
    TOVImage* img = Make(Numbered(5, 4));
    ASSERT_NE(img, nullptr);
    TOVCanvas canvas(16, 12);
    const int x0 = GetParam().x, y0 = GetParam().y;
    img->Draw(&canvas, x0, y0, 0, nullptr);
    for (int y = 0; y < 12; ++y)
        for (int x = 0; x < 16; ++x) {
            // Widened before subtracting, because x - INT_MIN does not fit in an int and the
            // far_left case would overflow here in the test itself.
            long long ix = (long long)x - x0, iy = (long long)y - y0;
            // At (-4, -3) only image pixel (4, 3) lands on the canvas, so canvas pixel (0, 0) must
            // be 53 and the rest 0.
            unsigned short want =
                (ix >= 0 && ix < 5 && iy >= 0 && iy < 4) ? (unsigned short)(1 + ix + 16 * iy) : 0;
            ASSERT_EQ(canvas.GetPixel(x, y), want) << "at " << x << "," << y;
        }
    img->Release();
}

// The image is 5 x 4 and the canvas 16 x 12, so x -5 or 16 and y -4 or 12 are the first positions
// with nothing visible, while x 15, y 11 still shows one pixel. The INT_MIN and INT_MAX cases
// catch clipping arithmetic that overflows when the image size is added to the position.
INSTANTIATE_TEST_SUITE_P(Edges, ImageDraw,
                         ::testing::Values(DrawCase{"inside", 3, 2}, DrawCase{"at_origin", 0, 0},
                                           DrawCase{"negative_x", -3, 4}, DrawCase{"negative_y", 6, -2},
                                           DrawCase{"negative_both", -4, -3}, DrawCase{"right_edge", 13, 1},
                                           DrawCase{"bottom_edge", 2, 10}, DrawCase{"corner", 14, 11},
                                           DrawCase{"last_pixel_only", 15, 11}, DrawCase{"all_left", -5, 0},
                                           DrawCase{"all_right", 16, 0}, DrawCase{"all_above", 0, -4},
                                           DrawCase{"all_below", 0, 12}, DrawCase{"far_left", INT_MIN, 0},
                                           DrawCase{"far_right", INT_MAX, INT_MAX}),
                         [](const ::testing::TestParamInfo<DrawCase>& i) {
                             // The name becomes part of the test's name, so it must be unique in
                             // the list and hold only letters, digits and underscores.
                             return std::string(i.param.name);
                         });

TEST(Image, DrawKeepsToTheClip) {
    TOVImage* img = Make(Solid(10, 10, 0xFFFF));
    TOVCanvas canvas(16, 12);
    // Clip edges are inclusive: columns 2 to 4 of row 3 are three pixels, which is the ink counted
    // below.
    canvas.SetClipRect(TOVRect(2, 3, 4, 3));
    img->Draw(&canvas, 0, 0, 0, nullptr);
    EXPECT_EQ(gfxtest::CountInk(canvas), 3);
    EXPECT_EQ(canvas.GetPixel(2, 3), 0xFFFF);
    EXPECT_EQ(canvas.GetPixel(4, 3), 0xFFFF);
    img->Release();
}

TEST(Image, TransparentPixelsKeepTheScreen) {
    Image565 src = Solid(3, 1, 0xFFFF);
    // One fully transparent, one fully opaque and one half transparent pixel, so each way of
    // treating alpha is met in a single row.
    src.alpha = {0, 255, 128};
    TOVImage* img = Make(src);
    ASSERT_NE(img, nullptr);
    ASSERT_NE(img->GetAlpha(), nullptr);
    TOVCanvas canvas(3, 1);
    canvas.Clear(0x0000);
    img->Draw(&canvas, 0, 0, 0, nullptr);
    EXPECT_EQ(canvas.GetPixel(0, 0), 0x0000);
    EXPECT_EQ(canvas.GetPixel(1, 0), 0xFFFF);
    // Level 128 of white over black gives 31 * 128 / 256 = 15 for red and blue and 63 * 128 / 256
    // = 31 for green, rounded down. Scaling the alpha to 129 first gives the same channels, so
    // this pixel does not tell the two apart; RunsDrawWhatEachPixelGives covers other alphas.
    EXPECT_EQ(canvas.GetPixel(2, 0), TOVCanvas::Mix565(0xFFFF, 0x0000, 128));
    img->Release();
}

TEST(Image, KeyColourBecomesTransparent) {
    Image565 src = Solid(4, 1, 0xF81F);
    src.pixels[1] = 0x07E0;
    std::vector<unsigned char> bytes;
    std::string error;
    ASSERT_TRUE(EncodeImageKeyed(src, 0xF81F, &bytes, &error)) << error;
    TOVImage* img = TOVImage::CreateFromBytes(bytes.data(), (int)bytes.size());
    ASSERT_NE(img, nullptr);
    TOVCanvas canvas(4, 1);
    // The background is not black, so a key pixel wrongly drawn as 0 would be noticed.
    canvas.Clear(0x001F);
    img->Draw(&canvas, 0, 0, 0, nullptr);
    EXPECT_EQ(gfxtest::Pixels(canvas), (std::vector<unsigned short>{0x001F, 0x07E0, 0x001F, 0x001F}));
    img->Release();
}

TEST(Image, OpaqueImagesKeepNoAlpha) {
    // An alpha plane that is all 255, and a key that no pixel has, both draw as plain rows.
    TOVImage* a = Make(Solid(2, 2, 0x1234, 255));
    Image565 keyed = Solid(2, 2, 0x1234);
    std::vector<unsigned char> bytes;
    // The key 0x0000 matches no pixel of the 0x1234 image.
    ASSERT_TRUE(EncodeImageKeyed(keyed, 0x0000, &bytes, nullptr));
    TOVImage* b = TOVImage::CreateFromBytes(bytes.data(), (int)bytes.size());
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(a->GetAlpha(), nullptr);
    EXPECT_EQ(b->GetAlpha(), nullptr);
    a->Release();
    b->Release();
}

TEST(Image, BlendTableMixesWithTheScreen) {
    TOVImage* img = Make(Solid(2, 1, 0xFFFF));
    TOVBlendTable8* half = TOVBlendTable8::Create(128);
    ASSERT_NE(half, nullptr);
    TOVCanvas canvas(2, 1);
    canvas.Clear(0x0000);
    // Blending needs both the flag 1 and a table; the next test takes away one at a time.
    img->Draw(&canvas, 0, 0, 1, half);
    unsigned short mixed = (15 << 11) | (31 << 5) | 15;
    EXPECT_EQ(canvas.GetPixel(0, 0), mixed);
    // Again over the mixed screen: half of white and half of the mix.
    img->Draw(&canvas, 0, 0, 1, half);
    // The second pass starts from 15, 31, 15: (31 * 128 + 15 * 128) / 256 = 23 and (63 * 128 + 31
    // * 128) / 256 = 47. A blend that ignored the current screen would give 15 and 31 again.
    EXPECT_EQ(canvas.GetPixel(1, 0), (23 << 11) | (47 << 5) | 23);
    half->Release();
    img->Release();
}

TEST(Image, BlendWithoutTableOrFlagDrawsPlain) {
    TOVImage* img = Make(Solid(1, 1, 0xABCD));
    TOVBlendTable8* quarter = TOVBlendTable8::Create(64);
    TOVCanvas canvas(1, 1);
    img->Draw(&canvas, 0, 0, 1, nullptr);
    EXPECT_EQ(canvas.GetPixel(0, 0), 0xABCD);
    canvas.Clear(0);
    img->Draw(&canvas, 0, 0, 0, quarter);
    EXPECT_EQ(canvas.GetPixel(0, 0), 0xABCD);
    quarter->Release();
    img->Release();
}

TEST(Image, BlendKeepsTransparentPixelsTransparent) {
    Image565 src = Solid(2, 1, 0xFFFF);
    src.alpha = {0, 255};
    TOVImage* img = Make(src);
    // Level 256 replaces the screen entirely, so a transparent pixel that slipped into the blend
    // would show up as white.
    TOVBlendTable8* full = TOVBlendTable8::Create(256);
    TOVCanvas canvas(2, 1);
    canvas.Clear(0x0010);
    img->Draw(&canvas, 0, 0, 1, full);
    EXPECT_EQ(canvas.GetPixel(0, 0), 0x0010);
    EXPECT_EQ(canvas.GetPixel(1, 0), 0xFFFF);
    full->Release();
    img->Release();
}

namespace {

// What drawing one pixel must give, from the plain channel formula: the image at alpha + alpha / 128 over
// the screen, then (with a table) that at the table's level over the screen; tinted draws colour instead.
unsigned short PlainMix(unsigned a, unsigned b, int level) {
    // Level runs from 0 to 256, so 256 returns a and 0 returns b exactly. Each channel is rounded
    // down on its own, and the drawing code must round the same way because results are compared
    // for equality.
    const int inv = 256 - level;
    return (unsigned short)(((((a >> 11) & 31) * level + ((b >> 11) & 31) * inv) >> 8) << 11 |
                            ((((a >> 5) & 63) * level + ((b >> 5) & 63) * inv) >> 8) << 5 |
                            (((a & 31) * level + (b & 31) * inv) >> 8));
}

// The mode also decides how the test draws: kTinted goes through DrawTinted, the other two through
// Draw with the flag off or on.
enum DrawMode { kPlain, kTable, kTinted };
const int kTableLevel = 100;
const unsigned short kTint = 0xF81F;

unsigned short Expected(DrawMode mode, unsigned short image, int alpha, unsigned short screen) {
    if (alpha == 0) return screen;
    const unsigned short top = mode == kTinted ? kTint : image;
    // Adding alpha >> 7 stretches 0..255 to 0..256: 127 stays 127, 128 becomes 129 and 254 becomes
    // 255. Alpha 255 would become 256, which is the top colour unchanged, so the shortcut agrees
    // with the formula.
    const unsigned short p = alpha == 255 ? top : PlainMix(top, screen, alpha + (alpha >> 7));
    // The table is applied after the alpha, as a second mix over the same original screen.
    // Swapping or merging the two steps would round differently.
    return mode == kTable ? PlainMix(p, screen, kTableLevel) : p;
}

// The alpha holds w * h values in row order; a shorter list would be read past its end when the
// expected pixel is looked up.
struct AlphaImage {
    const char* name;
    int w, h;
    std::vector<unsigned char> alpha;
};

// Fills the image in memory instead of through the encoder, so the alpha plane is kept even when
// it is all 255 or all 0. The caller releases the result.
TOVImage* MakeWithAlpha(const AlphaImage& a) {
    TOVImage* img = TOVImage::Create(a.w, a.h);
    if (!img || !img->SetSize(a.w, a.h, 1)) return img;
    // Colours repeat only after 15 pixels, so a run drawn from a shifted source shows. The
    // largest, 14 * 0x1111 + 0x0842 = 0xF730, still fits in 16 bits.
    for (int i = 0; i < a.w * a.h; ++i)
        img->GetPixels()[i] = (unsigned short)(0x1111 * (i % 15) + 0x0842);
    std::memcpy(img->GetAlpha(), a.alpha.data(), a.alpha.size());
    img->FindRuns(); // as the loaders do
    return img;
}

// Rows whose partial runs are longer than the blocks the blend takes at once, with a tail after them.
std::vector<unsigned char> LongRuns() {
    // The parts add up to 17 + 5 + 16 = 38 values, exactly two rows of 19. Row 0 is 17 partial
    // pixels (1 to 241) and two opaque ones; row 1 is three transparent pixels and 16 partial ones
    // (250 down to 55). Changing a part means changing the image's size too.
    std::vector<unsigned char> a;
    for (int i = 0; i < 17; ++i)
        a.push_back((unsigned char)(1 + i * 15));
    a.insert(a.end(), {255, 255, 0, 0, 0});
    for (int i = 0; i < 16; ++i)
        a.push_back((unsigned char)(250 - i * 13));
    return a;
}

unsigned short Background(int x, int y) {
    // Neighbours differ, so mixing with the wrong screen pixel is noticed. Large sums wrap at 16
    // bits, which does no harm because the expected value comes from this same function.
    return (unsigned short)(x * 2311 + y * 7919 + 0x3333);
}

} // namespace

// Runs of opaque, transparent and partly transparent pixels draw exactly what pixel by pixel drawing gives,
// in every mode, wherever the canvas or the clip cuts them.
TEST(Image, RunsDrawWhatEachPixelGives) {
    // Not const, because the alpha lists are inverted after the first pass and then serve as the
    // expected alpha for the later ones.
    AlphaImage images[] = {
        {"all_opaque", 4, 3, std::vector<unsigned char>(12, 255)},
        {"all_transparent", 4, 3, std::vector<unsigned char>(12, 0)},
        {"all_partial", 3, 2, {1, 128, 254, 77, 200, 2}},
        {"one_wide", 1, 5, {0, 255, 128, 255, 0}},
        {"mixed", 9, 4, {0,  0,   255, 255, 128, 1,   254, 0,   255, // every kind, runs of one at the end
                         255, 255, 255, 255, 255, 255, 255, 255, 255, //
                         0,  0,   0,   0,   0,   0,   0,   0,   0,   //
                         77, 0,   77,  255, 77,  0,   0,   255, 77}},
        {"long_runs", 19, 2, LongRuns()},
    };
    // Where the image goes and which inclusive clip applies to it.
    struct Place {
        const char* name;
        int x, y;
        TOVRect clip;
    };
    const int kW = 24, kH = 8;
    const TOVRect whole(0, 0, kW - 1, kH - 1);
    // Position -20 puts even the widest image, 19 pixels, off the canvas. The last clip enters the
    // long partial run of row 0 at its fifth pixel and ends on the opaque pixel after it, so a run
    // has to be cut at its start and the kind of pixel changes inside the clip.
    const Place places[] = {
        {"inside", 2, 2, whole},         {"cut_left", -3, 1, whole},       {"cut_right", 20, 1, whole},
        {"cut_top", 1, -2, whole},       {"cut_bottom", 1, 6, whole},      {"off", -20, 0, whole},
        {"clip_mid_run", 1, 1, TOVRect(3, 2, 5, 6)}, {"clip_one_column", 0, 0, TOVRect(2, 0, 2, 7)},
        {"clip_long_runs", 0, 0, TOVRect(4, 0, 17, 7)},
    };
    TOVBlendTable8* table = TOVBlendTable8::Create(kTableLevel);
    for (AlphaImage& a : images) {
        TOVImage* img = MakeWithAlpha(a);
        ASSERT_NE(img, nullptr);
        // Pass 0 draws with the original alpha, pass 1 with the inverted alpha and no new call to
        // FindRuns, pass 2 after FindRuns has run without memory.
        for (int pass = 0; pass < 3; ++pass) {
            for (const Place& p : places)
                for (DrawMode mode : {kPlain, kTable, kTinted}) {
                    SCOPED_TRACE(std::string(a.name) + " " + p.name + " mode " + std::to_string(mode) +
                                 " pass " + std::to_string(pass));
                    // A new canvas for each combination, since blending depends on what is already
                    // on the screen.
                    TOVCanvas canvas(kW, kH);
                    for (int y = 0; y < kH; ++y)
                        for (int x = 0; x < kW; ++x)
                            canvas.SetPixel(x, y, Background(x, y));
                    // Set after the background is painted, so pixels outside the clip also have a
                    // known value and any change to them is caught.
                    canvas.SetClipRect(p.clip);
                    if (mode == kTinted)
                        img->DrawTinted(&canvas, p.x, p.y, kTint);
                    else
                        img->Draw(&canvas, p.x, p.y, mode == kTable ? 1 : 0, table);
                    for (int y = 0; y < kH; ++y)
                        for (int x = 0; x < kW; ++x) {
                            const int ix = x - p.x, iy = y - p.y;
                            const bool in = ix >= 0 && iy >= 0 && ix < a.w && iy < a.h && x >= p.clip.left &&
                                            x <= p.clip.right && y >= p.clip.top && y <= p.clip.bottom;
                            // Only meaningful when in is true; outside the image it may be
                            // negative or too large, so the lookup below must stay behind that
                            // condition.
                            const int i = iy * a.w + ix;
                            const unsigned short want =
                                in ? Expected(mode, img->GetPixels()[i], a.alpha[i], Background(x, y))
                                   : Background(x, y);
                            ASSERT_EQ(canvas.GetPixel(x, y), want) << "at " << x << "," << y;
                        }
                }
            if (pass == 0) {
                // Alpha written after a draw is drawn as written: the runs follow it.
                for (unsigned char& v : a.alpha)
                    v = (unsigned char)(255 - v);
                // Written straight into the plane without calling FindRuns. All opaque becomes all
                // transparent and the reverse, so runs kept from pass 0 would draw a plainly wrong
                // picture.
                std::memcpy(img->GetAlpha(), a.alpha.data(), a.alpha.size());
            } else {
                // Without memory for the runs every pixel is mixed, to the same picture.
                TOVMem::FailAfter(0);
                img->FindRuns();
                // Lifted at once, so that only FindRuns meets the failure and not the draws of the
                // next pass or later tests.
                TOVMem::FailAfter(-1);
            }
        }
        img->Release();
    }
    table->Release();
}

TEST(BlendTable, MatchesTheChannelFormulaAndClampsItsLevel) {
    // Includes both ends of the range, 0 and 256, and 255, which must not be treated as full.
    for (int level : {0, 1, 77, 128, 200, 255, 256}) {
        TOVBlendTable8* t = TOVBlendTable8::Create(level);
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(t->GetLevel(), level);
        for (unsigned a : {0x0000u, 0xFFFFu, 0xF800u, 0x07E0u, 0x001Fu, 0x8410u, 0x1234u})
            for (unsigned b : {0x0000u, 0xFFFFu, 0x7BEFu, 0xABCDu})
                EXPECT_EQ(t->Mix((unsigned short)a, (unsigned short)b),
                          TOVCanvas::Mix565((unsigned short)a, (unsigned short)b, level))
                    << level << " " << a << " " << b;
        t->Release();
    }
    // Levels outside 0 to 256 are pulled to the nearest end instead of being refused.
    TOVBlendTable8* low = TOVBlendTable8::Create(-5);
    TOVBlendTable8* high = TOVBlendTable8::Create(1000);
    EXPECT_EQ(low->GetLevel(), 0);
    EXPECT_EQ(high->GetLevel(), 256);
    EXPECT_EQ(high->Mix(0xFFFF, 0), 0xFFFF);
    low->Release();
    high->Release();
}

TEST(Image, DrawTintedPaintsTheShapeInOneColour) {
    Image565 src = Solid(3, 1, 0x1111);
    src.alpha = {255, 0, 255};
    TOVImage* img = Make(src);
    TOVCanvas canvas(5, 2);
    // At x -1 the first opaque pixel falls off the left edge, the transparent one lands on column
    // 0 and the last one on column 1, which leaves a single mark in row 1.
    img->DrawTinted(&canvas, -1, 1, 0xF800);
    EXPECT_EQ(gfxtest::Picture(canvas), ".....\n.#...\n");
    EXPECT_EQ(canvas.GetPixel(1, 1), 0xF800);
    img->Release();
}

TEST(Image, CreateGivesOpaqueBlackAndRefusesBadSizes) {
    TOVImage* img = TOVImage::Create(3, 2);
    ASSERT_NE(img, nullptr);
    EXPECT_EQ(img->width, 3);
    EXPECT_EQ(img->height, 2);
    EXPECT_EQ(img->GetAlpha(), nullptr);
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(img->GetPixels()[i], 0);
    // A failed resize leaves an empty image that draws nothing.
    EXPECT_EQ(img->SetSize(0, 5, 0), 0);
    EXPECT_EQ(img->width, 0);
    EXPECT_EQ(img->GetPixels(), nullptr);
    TOVCanvas canvas(4, 4);
    img->Draw(&canvas, 0, 0, 0, nullptr);
    // A null canvas must be tolerated too; the check is simply that the call returns.
    img->Draw(nullptr, 0, 0, 0, nullptr);
    img->Release();
    EXPECT_EQ(TOVImage::Create(0, 1), nullptr);
    EXPECT_EQ(TOVImage::Create(-1, 1), nullptr);
    EXPECT_EQ(TOVImage::Create(TOVImage::kMaxSide + 1, 1), nullptr);
}

namespace {

// Builds the 12 byte header: four letters, width and height with the low byte first, the kind, a
// reserved byte and two zeros. Sides above 0xFFFF would lose their upper bits.
std::vector<unsigned char> Header(unsigned w, unsigned h, unsigned kind, unsigned reserved = 0) {
    return {'T',
            'I',
            'M',
            'G',
            (unsigned char)w,
            (unsigned char)(w >> 8),
            (unsigned char)h,
            (unsigned char)(h >> 8),
            (unsigned char)kind,
            (unsigned char)reserved,
            0,
            0};
}

// Appends body filler bytes after the header, so a case can give a length that is exact, one short
// or one too long.
std::vector<unsigned char> WithBody(std::vector<unsigned char> head, size_t body) {
    head.resize(head.size() + body, 0x7F);
    return head;
}

} // namespace

// Bytes that break one rule of the format, under a name that tells which.
struct BadImageCase {
    const char* name;
    std::vector<unsigned char> bytes;
};
// Printed by its name, so test names stay short and the same from build to build.
inline void PrintTo(const BadImageCase& c, std::ostream* os) { *os << c.name; }


// Checks every malformed input in two ways: creating an image from it and decoding it into an
// existing image.
class ImageDecodeBad : public ::testing::TestWithParam<BadImageCase> {};

TEST_P(ImageDecodeBad, IsRefused) {
    const std::vector<unsigned char>& b = GetParam().bytes;
    EXPECT_EQ(TOVImage::CreateFromBytes(b.empty() ? nullptr : b.data(), (int)b.size()), nullptr);
    // Starts with a valid 2 x 2 image to show that a failed Decode empties it and does not leave
    // the old pixels behind.
    TOVImage* img = TOVImage::Create(2, 2);
    EXPECT_EQ(img->Decode(b.data(), (int)b.size()), TOVIoObject::kDamaged);
    EXPECT_EQ(img->width, 0);
    EXPECT_EQ(img->GetPixels(), nullptr);
    img->Release();
}

// Kind 0 needs two bytes a pixel and kind 2 one more for alpha, so 2 x 2 takes 8 or 12 bytes; the
// cut and surplus cases sit around these. The too_wide case has the right body, 4097 * 2 = 8194
// bytes, so only the side limit of 4096 can refuse it. Keep the other fields valid when adding a
// case, or it may be refused for a different reason.
INSTANTIATE_TEST_SUITE_P(
    Forms, ImageDecodeBad,
    ::testing::Values(BadImageCase{"empty", {}}, BadImageCase{"short_header", {'T', 'I', 'M', 'G', 1, 0}},
                      BadImageCase{"bad_magic", WithBody({'T', 'I', 'M', 'X', 1, 0, 1, 0, 0, 0, 0, 0}, 2)},
                      BadImageCase{"zero_width", WithBody(Header(0, 4, 0), 0)},
                      BadImageCase{"zero_height", WithBody(Header(4, 0, 0), 0)},
                      BadImageCase{"too_wide", WithBody(Header(4097, 1, 0), 8194)},
                      BadImageCase{"unknown_kind", WithBody(Header(1, 1, 3), 2)},
                      BadImageCase{"reserved_set", WithBody(Header(1, 1, 0, 1), 2)},
                      BadImageCase{"pixels_cut_short", WithBody(Header(2, 2, 0), 7)},
                      BadImageCase{"bytes_after_pixels", WithBody(Header(2, 2, 0), 9)},
                      BadImageCase{"alpha_missing", WithBody(Header(2, 2, 2), 8)},
                      BadImageCase{"alpha_cut_short", WithBody(Header(2, 2, 2), 11)},
                      // 4096 x 4096 claimed over a few bytes: refused before anything is allocated for it.
                      BadImageCase{"huge_claim", WithBody(Header(4096, 4096, 2), 64)},
                      BadImageCase{"max_side_claim", WithBody(Header(0xFFFF, 0xFFFF, 0), 16)}),
    [](const ::testing::TestParamInfo<BadImageCase>& i) { return std::string(i.param.name); });

TEST(Image, DecodeReadsLittleEndianPixelsAndAlpha) {
    // Two pixels of two bytes come first, then the alpha plane of one byte each: 0x34, 0x12 reads
    // as 0x1234, and 255 and 9 are the alphas. The 9 keeps the image from being wholly opaque, so
    // its alpha plane has to stay.
    std::vector<unsigned char> b = Header(2, 1, 2);
    for (unsigned char v : {0x34, 0x12, 0xCD, 0xAB, 255, 9})
        b.push_back(v);
    TOVImage* img = TOVImage::CreateFromBytes(b.data(), (int)b.size());
    ASSERT_NE(img, nullptr);
    EXPECT_EQ(img->GetPixels()[0], 0x1234);
    EXPECT_EQ(img->GetPixels()[1], 0xABCD);
    ASSERT_NE(img->GetAlpha(), nullptr);
    EXPECT_EQ(img->GetAlpha()[1], 9);
    img->Release();
}
