// The graphics of the built game folder: every file the logo and loading scenes draw exists, decodes and has the sizes the
// scenes rely on. Each screen is also written as a PNG under <build>/gfx_preview for a person to look at.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tovankimage.h"
#include "tovcanvas.h"
#include "tovfont.h"
#include "tovimgmanager.h"
#include "tovpng.h"
#include "tovrawimage.h"
#include "tovstring.h"

namespace {

TOVString GamePath(const char* name) {
    return TOVString::FromUtf8((std::string(TOV_GAME_DIR) + "/" + name).c_str());
}

void Preview(TOVCanvas& canvas, const char* name) {
    if (!TOVPng::IsAvailable()) return;
    std::filesystem::path dir = std::filesystem::path(TOV_BINARY_DIR) / "gfx_preview";
    std::filesystem::create_directories(dir);
    EXPECT_EQ(TOVPng::WriteCanvas(&canvas, (dir / name).string().c_str()), 0);
    // A copy three times larger, as a person would look at the small screen.
    const int k = 3, w = canvas.GetWidth(), h = canvas.GetHeight();
    std::vector<unsigned short> big((size_t)w * h * k * k);
    for (int y = 0; y < h * k; ++y)
        for (int x = 0; x < w * k; ++x)
            big[(size_t)y * w * k + x] = canvas.GetPixel(x / k, y / k);
    std::string large = std::string(name).insert(std::string(name).size() - 4, "_x3");
    EXPECT_EQ(TOVPng::Write565(big.data(), w * k, h * k, (dir / large).string().c_str()), 0);
}

// Distinct colours in a region: a real picture has many, a test pattern or an empty file few.
int Colours(TOVCanvas& c, TOVRect r) {
    std::vector<bool> seen(65536);
    int n = 0;
    for (int y = r.top; y <= r.bottom; ++y)
        for (int x = r.left; x <= r.right; ++x) {
            unsigned short p = c.GetPixel(x, y);
            if (!seen[p]) ++n;
            seen[p] = true;
        }
    return n;
}

} // namespace

TEST(GameData, LogoBackgroundFillsTheScreen) {
    TOVRawImage* img = TOVRawImage::Create();
    ASSERT_EQ(img->LoadFmFile(GamePath("BG_LogoUI.IMG")), TOVIoObject::kOk);
    EXPECT_EQ(img->width, 240);
    EXPECT_EQ(img->height, 300);
    EXPECT_EQ(img->GetAlpha(), nullptr); // drawn whole, by rows
    TOVCanvas canvas;
    img->Draw(&canvas, 0, 0, 0, nullptr);
    EXPECT_GT(Colours(canvas, TOVRect(0, 0, 239, 299)), 500);
    Preview(canvas, "logo.png");
    img->Release();
}

TEST(GameData, LoadingScreenLeavesTheBarStripCalm) {
    TOVRawImage* bg = TOVRawImage::Create();
    TOVImgManager* bar = TOVImgManager::Create();
    ASSERT_EQ(bg->LoadFmFile(GamePath("QC_loading_BG.img")), TOVIoObject::kOk);
    ASSERT_EQ(bar->LoadFmFile(GamePath("LoadingPic.RPK")), TOVIoObject::kOk);
    EXPECT_EQ(bg->width, 240);
    EXPECT_EQ(bg->height, 300);
    ASSERT_GE(bar->GetCount(), 6);
    TOVImage *left = bar->GetImage(3), *mid = bar->GetImage(4), *right = bar->GetImage(5);
    ASSERT_NE(left, nullptr);
    ASSERT_NE(mid, nullptr);
    ASSERT_NE(right, nullptr);
    EXPECT_EQ(left->width, 6);
    EXPECT_EQ(mid->width, 1);
    EXPECT_EQ(right->width, 6);
    for (TOVImage* i : {left, mid, right})
        EXPECT_EQ(i->height, 8);
    for (int i = 0; i < 3; ++i)
        EXPECT_NE(bar->GetImage(i), nullptr) << i;

    TOVCanvas canvas;
    bg->Draw(&canvas, 0, 0, 0, nullptr);
    // Few colours in the strip of the bar: it stays plain under the bar.
    EXPECT_LT(Colours(canvas, TOVRect(64, 286, 175, 293)), 12);
    EXPECT_GT(Colours(canvas, TOVRect(0, 0, 239, 279)), 500);
    // The bar at 50 percent, drawn as the loading scene does: x0 64, width 112.
    const int x0 = 64, w = 112, c = left->width, fill = (w - 2 * c) * (50 - 10) / 80;
    left->Draw(&canvas, x0, 286, 0, nullptr);
    for (int i = 0; i < fill - c; ++i)
        mid->Draw(&canvas, x0 + c + i, 286, 0, nullptr);
    right->Draw(&canvas, x0 + fill, 286, 0, nullptr);
    Preview(canvas, "loading.png");
    bar->Release();
    bg->Release();
}

TEST(GameData, FontIsLegibleAsciiWithABoxForTheRest) {
    TOVFont* font = TOVFont::Create();
    ASSERT_EQ(font->LoadFmFile(GamePath("Font_8.BFT")), TOVIoObject::kOk);
    GlyphInfo g;
    ASSERT_EQ(font->GetCharInfo(-1, &g), 0);
    EXPECT_EQ(g.size.y, 9);
    for (int c = 32; c < 127; ++c)
        EXPECT_EQ(font->GetCharInfo(c, &g), 0) << c;
    EXPECT_EQ(font->GetCharInfo(0x4E2D, &g), -1);
    EXPECT_NE(g.image, nullptr);

    TOVCanvas canvas;
    canvas.Clear(TOVCanvas::FromRgb24(0x0B1E50));
    canvas.SetFont(font);
    const char16_t* lines[] = {u" !\"#$%&'()*+,-./0123456789:;<=>?", u"@ABCDEFGHIJKLMNOPQRSTUVWXYZ[\\]^_",
                               u"`abcdefghijklmnopqrstuvwxyz{|}~",   u"Table 12   Blinds 50/100",
                               u"Pot: 12,500   Call 250   Raise",    u"Sys msg: Bob has quit!",
                               u"Unknown: \u4E2D\u6587 \u00E9"};
    const unsigned long colours[] = {0xFFFF, 0xFFFF, 0xFFFF, 0xF64C, 0xFFFFFF, 0x0FFF, 0x8451};
    int y = 8;
    for (int i = 0; i < 7; ++i, y += 12) {
        font->SetColor(colours[i]);
        canvas.DrawText(lines[i], 6, y);
        EXPECT_LE(canvas.GetTextExtent(lines[i]).x, 234) << i;
    }
    canvas.SetFont(nullptr);
    Preview(canvas, "font.png");
    font->Release();
}

TEST(GameData, PageThemeHasItsTwentyImages) {
    TOVImgManager* pack = TOVImgManager::Create();
    ASSERT_EQ(pack->LoadFmFile(GamePath("Lobby_KWL.RPK")), TOVIoObject::kOk);
    ASSERT_EQ(pack->GetCount(), 20);
    TOVCanvas canvas;
    canvas.Clear(TOVCanvas::FromRgb24(0x0B1E50));
    int x = 8, y = 8;
    for (int i = 0; i < 20; ++i) {
        TOVImage* img = pack->GetImage(i);
        ASSERT_NE(img, nullptr) << i;
        EXPECT_GT(img->width, 0);
        // Magnified three times, so the pieces can be judged; drawn over the background first, so
        // transparency shows.
        TOVCanvas one(img->width, img->height);
        one.Clear(TOVCanvas::FromRgb24(0x0B1E50));
        img->Draw(&one, 0, 0, 0, nullptr);
        for (int py = 0; py < img->height; ++py)
            for (int px = 0; px < img->width; ++px)
                canvas.FillRect(TOVRect(x + 3 * px, y + 3 * py, x + 3 * px + 2, y + 3 * py + 2),
                                one.GetPixel(px, py));
        x += 3 * img->width + 8;
        if (x > 190) {
            x = 8;
            y += 60;
        }
    }
    // Pieces put together as a page would: a field, a button, a scroll bar.
    TOVImage* field[3] = {pack->GetImage(5), pack->GetImage(6), pack->GetImage(7)};
    TOVImage* up[3] = {pack->GetImage(8), pack->GetImage(9), pack->GetImage(10)};
    TOVImage* down[3] = {pack->GetImage(11), pack->GetImage(12), pack->GetImage(13)};
    auto row = [&canvas](TOVImage** parts, int x0, int y0, int w) {
        parts[0]->Draw(&canvas, x0, y0, 0, nullptr);
        for (int i = parts[0]->width; i < w - parts[2]->width; ++i)
            parts[1]->Draw(&canvas, x0 + i, y0, 0, nullptr);
        parts[2]->Draw(&canvas, x0 + w - parts[2]->width, y0, 0, nullptr);
    };
    row(field, 10, 250, 120);
    row(up, 136, 248, 36);
    row(down, 176, 248, 36);
    for (int i = 0; i < 70; i += 16)
        pack->GetImage(0)->Draw(&canvas, 10 + i, 272, 0, nullptr);
    pack->GetImage(14)->Draw(&canvas, 220, 230, 0, nullptr);
    for (int yy = 239; yy < 288; ++yy)
        pack->GetImage(19)->Draw(&canvas, 220, yy, 0, nullptr);
    pack->GetImage(15)->Draw(&canvas, 220, 245, 0, nullptr);
    for (int yy = 248; yy < 262; ++yy)
        pack->GetImage(16)->Draw(&canvas, 220, yy, 0, nullptr);
    pack->GetImage(17)->Draw(&canvas, 220, 262, 0, nullptr);
    pack->GetImage(18)->Draw(&canvas, 220, 288, 0, nullptr);
    Preview(canvas, "page_theme.png");
    pack->Release();
}

// The table's picture and its cues: sizes the table's drawing relies on, drawn side by side for a look.
TEST(GameData, TableImageAndCuesHaveTheirSizes) {
    TOVRawImage* felt = TOVRawImage::Create();
    ASSERT_EQ(felt->LoadFmFile(GamePath("QC_PlayUI.IMG")), TOVIoObject::kOk);
    EXPECT_EQ(felt->width, 240);
    EXPECT_EQ(felt->height, 300);
    TOVCanvas canvas;
    felt->Draw(&canvas, 0, 0, 0, nullptr);
    EXPECT_GT(Colours(canvas, TOVRect(0, 0, 239, 279)), 500);
    struct Cue {
        const char* name;
        int minW, minH, x, y;
    };
    // The win banner carries its text between x 13 and 97, y 9 and 29.
    const Cue cues[] = {{"PlayUI_Cue_POC.ark", 8, 8, 25, 25},
                        {"LobbyUI_Cue_Ok.ark", 6, 6, 82, 219},
                        {"WonBroad.ark", 98, 30, 65, 100},
                        {"Cue_User_Act.ark", 1, 1, 141, 141}};
    for (const Cue& c : cues) {
        TOVANKImage* cue = TOVANKImage::Create();
        ASSERT_EQ(cue->LoadFmFile(GamePath(c.name)), TOVIoObject::kOk) << c.name;
        EXPECT_GE(cue->width, c.minW) << c.name;
        EXPECT_GE(cue->height, c.minH) << c.name;
        EXPECT_LE(cue->width, 120) << c.name;
        cue->Draw(&canvas, c.x, c.y, 0, nullptr);
        cue->Release();
    }
    Preview(canvas, "table_felt.png");
    felt->Release();
}
