// Pictures drawn by the art generators reach the UI packages through "image KEY art NAME" lines.
#include <gtest/gtest.h>

#include "uwpcompiler.h"
#include "duvuwsengine.h"
#include "packageart.h"
#include "tovimage.h"

namespace {

// A 3 x 2 picture with a transparent corner, and one whose pixels do not match its size.
bool TestArt(const std::string& name, UwpCompiler::Art* a) {
    if (name == "test.corner") {
        a->width = 3;
        a->height = 2;
        // Pixels run row by row, 16 bits each: indices 0 to 2 are the top row and 3 to 5 the
        // bottom, so index 5, the one with alpha 0, is the bottom right corner.
        a->pixels = {0xF800, 0x07E0, 0x001F, 0xFFFF, 0x0000, 0x1234};
        a->alpha = {255, 255, 255, 255, 255, 0};
        return true;
    }
    if (name == "test.short") {
        a->width = 4;
        a->height = 4;
        // A 4 x 4 picture needs 16 pixels and gets 3; returning true all the same leaves it to the
        // compiler to refuse the size.
        a->pixels = {1, 2, 3};
        return true;
    }
    // False means the name is unknown, which the compiler reports as "no art named".
    return false;
}

const char* kHead = "package \"Art.uwp\"\nframe 1001 0 0 240 300\n";

TOV_PACKAGE_ART(viewtest) {
    Raster r(2, 1, Rgba::Hex(0xFF0000));
    art.Put("viewtest.red", r);
    (void)ctx;
}

} // namespace

TEST(PackageArt, AnArtLineTakesThePictureOfItsName) {
    UwpCompiler::Result r =
        UwpCompiler::Compile(std::string(kHead) + "image 0x1234 art \"test.corner\"\n", "art.uwps", &TestArt);
    ASSERT_TRUE(r.ok) << r.error;
    DUVUWSEngine* engine = DUVUWSEngine::Create();
    ASSERT_EQ(0, engine->LoadPackageBytes(r.bytes.data(), (int)r.bytes.size(), TOVString()));
    TOVImage* img = engine->GetImage(0x1234);
    ASSERT_NE(nullptr, img);
    EXPECT_EQ(3, img->width);
    EXPECT_EQ(2, img->height);
    EXPECT_EQ(0x001F, img->GetPixels()[2]);
    ASSERT_NE(nullptr, img->GetAlpha());
    EXPECT_EQ(0, img->GetAlpha()[5]);
    // Pixel 4 has colour 0 but alpha 255: black must stay opaque, as transparency comes from the
    // alpha list and not from the colour.
    EXPECT_EQ(255, img->GetAlpha()[4]);
    engine->Release();
}

TEST(PackageArt, ArtLinesThatCannotBeMetAreRefusedWithTheirLine) {
    const struct {
        const char* line;
        bool withSource;
        const char* message;
    } cases[] = {
        {"image 1 art \"test.none\"", true, "art.uwps:3: no art named 'test.none'"},
        {"image 1 art \"test.corner\"", false, "art.uwps:3: no art named 'test.corner'"},
        {"image 1 art \"test.short\"", true, "art.uwps:3: art 'test.short' has a bad size"},
        {"image 1 art", true, "art.uwps:3: a quoted text is missing"},
        {"image 1 art \"test.corner\" fill 0", true, "art.uwps:3: unexpected 'fill'"},
    };
    for (const auto& c : cases) {
        UwpCompiler::Result r =
            UwpCompiler::Compile(std::string(kHead) + c.line + "\n", "art.uwps",
                                 c.withSource ? UwpCompiler::ArtSource(&TestArt) : UwpCompiler::ArtSource());
        // An empty ArtSource gives the same error as a source that does not know the name.
        EXPECT_FALSE(r.ok) << c.line;
        EXPECT_EQ(c.message, r.error) << c.line;
        EXPECT_TRUE(r.bytes.empty());
    }
    // The same picture may serve two keys; a key still cannot be given twice.
    UwpCompiler::Result twice = UwpCompiler::Compile(
        std::string(kHead) + "image 1 art \"test.corner\"\nimage 2 art \"test.corner\"\nimage 2 4 4 fill 0\n",
        "art.uwps", &TestArt);
    EXPECT_EQ("art.uwps:5: image key given twice", twice.error);
}

TEST(PackageArt, RegisteredSetsAreDrawnOnTheFirstRequest) {
    tovdata::BuildContext ctx;
    ctx.quiet = true;
    int w = 0, h = 0;
    std::vector<unsigned short> px;
    std::vector<unsigned char> alpha;
    ASSERT_TRUE(PackageArt::Find(ctx, "viewtest.red", &w, &h, &px, &alpha));
    EXPECT_EQ(2, w);
    EXPECT_EQ(1, h);
    // Full red in 5-6-5 bits: 255 >> 3 is 31, and 31 << 11 is 0xF800, once for each of the 2 x 1
    // pixels.
    EXPECT_EQ((std::vector<unsigned short>{0xF800, 0xF800}), px);
    EXPECT_TRUE(alpha.empty()); // opaque
    EXPECT_FALSE(PackageArt::Find(ctx, "viewtest.blue", &w, &h, &px, &alpha));
    // An unknown name makes Find return false but does not count as a build failure.
    EXPECT_EQ(0, ctx.failures);
}
