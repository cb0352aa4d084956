// Whole screens compared with reference pictures under tests/unit/ui/ref/.
// After a change of the look, refresh them with
//   TOV_REFRESH_REFS=1 ./build/default/tests/test_ui --gtest_filter='Screenshot*'
// and look at the new pictures before committing them.
#include <cstdlib>
#include <filesystem>

#include "duvucmenupane.h"
#include "pageview.h"
#include "tovfont.h"
#include "tovmem.h"
#include "tovpng.h"
#include "uifixture.h"

namespace {

// The picture of this run is written before anything is compared, so it can be looked at even when
// the reference is missing or differs. The ASSERT macros return from this helper only, not from
// the test that called it.
void CompareWithReference(TOVCanvas* canvas, const std::string& name) {
    ASSERT_TRUE(TOVPng::IsAvailable()) << "PNG support is needed for screenshots";
    std::string ref = std::string(TOV_SOURCE_DIR) + "/tests/unit/ui/ref/" + name + ".png";
    std::string outDir = std::string(TOV_BINARY_DIR) + "/uitest/screens/";
    std::filesystem::create_directories(outDir);
    std::string actual = outDir + name + ".png";
    ASSERT_EQ(0, TOVPng::WriteCanvas(canvas, actual.c_str()));
    // Only the exact value "1" refreshes. In that mode the canvas becomes the reference and no
    // comparison takes place.
    const char* refresh = std::getenv("TOV_REFRESH_REFS");
    if (refresh && std::string(refresh) == "1") {
        std::filesystem::create_directories(std::filesystem::path(ref).parent_path());
        ASSERT_EQ(0, TOVPng::WriteCanvas(canvas, ref.c_str()));
        return;
    }
    int w = 0, h = 0;
    unsigned short* px = TOVPng::Read565(ref.c_str(), &w, &h);
    ASSERT_NE(nullptr, px) << "no reference " << ref << "; make it with TOV_REFRESH_REFS=1";
    // The sizes must agree before the loop, because it uses one w and h to index both pictures.
    ASSERT_EQ(canvas->GetWidth(), w);
    ASSERT_EQ(canvas->GetHeight(), h);
    int differ = 0, firstX = -1, firstY = -1;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (px[y * w + x] != canvas->GetPixel(x, y)) {
                // Scanning row by row, only the first difference sets the position, while differ
                // goes on counting. The comma keeps both assignments under the one if.
                if (differ++ == 0) firstX = x, firstY = y;
            }
    TOVMem::Free(px);
    EXPECT_EQ(0, differ) << name << ": " << differ << " pixels differ, the first at (" << firstX << ", "
                         << firstY << "); this run's picture is " << actual;
}

class ScreenshotAsker : public TOVCtrlObserver {
public:
    TOVString folder;
    int HandleCtrlMsg(TOVControl*, unsigned long msg, unsigned long param) override {
        if (msg != PageView::kValueRequest) return 0;
        // The request passes a pointer to a string list as its number, and the answer is written
        // back into element 0. A list of one holds the name itself there; a longer list holds the
        // name in element 1 and a template in element 0.
        TOVStrings* v = reinterpret_cast<TOVStrings*>(param);
        if (v->GetSize() == 1 && (*v)[0] == u"version") (*v)[0] = u"1.00";
        if (v->GetSize() >= 2 && (*v)[1] == u"chatlog") {
            // The result is built in a string of its own, since element 0 is still the template
            // while Format reads it.
            TOVString line;
            line.Format((*v)[0].Text(), TOVString(u"Ann: hi &lt;all&gt;"));
            (*v)[0] = line;
        }
        if (v->GetSize() >= 2 && (*v)[1] == u"imgpath") {
            TOVString path;
            path.Format((*v)[0].Text(), folder);
            (*v)[0] = path;
        }
        return 0;
    }
};

TEST(Screenshot, PageWithTextImageAndValues) {
    StubHost host;
    TOVCanvas canvas(240, 300);
    canvas.Clear(TOVCanvas::FromRgb24(0x203040));
    host.canvas = &canvas;
    // The folder must end in a slash, because file names are appended to it directly, as with the
    // font below.
    host.folder = TOVString::FromUtf8(TOV_TEST_DATA_DIR "/");
    TOVFont* font = TOVFont::Create();
    ASSERT_EQ(0, font->LoadFmFile(host.folder + u"Font_8.BFT"));
    PageView* view = PageView::New();
    view->Create(&host, nullptr, 0, &canvas, TOVPoint(8, 20), TOVPoint(225, 150), font, font, font, 7);
    ScreenshotAsker asker;
    asker.folder = host.folder;
    // The observer and the colour are set before the load, so they are in place for whatever the
    // page asks. The asker must live until the view is released.
    view->AddObserver(&asker);
    view->SetThemeColor(1, 0xFFFFFF);
    ASSERT_EQ(0, view->LoadPage(TOVString(u"file\\") + host.folder + u"KWL\\KWL_TEST\\Page.kwl", 0,
                                TOVString(), TOVString(), 0, 0));
    view->Paint();
    // The picture is there: red left half, green right half of its inside.
    bool red = false, green = false;
    // The bounds are the view's rectangle: 225 by 150 from (8, 20) covers x 8 to 232 and y 20 to
    // 169.
    for (int y = 20; y < 170; ++y)
        for (int x = 8; x < 233; ++x) {
            // Pixels are 565 words: 0xF800 is full red and 0x07E0 full green. This check also
            // holds in a refresh run, where the comparison is left out.
            red = red || canvas.GetPixel(x, y) == 0xF800;
            green = green || canvas.GetPixel(x, y) == 0x07E0;
        }
    EXPECT_TRUE(red && green);
    CompareWithReference(&canvas, "page");
    view->Release();
    font->Release();
}

TEST_F(UiTest, ScreenshotOfFormsAndAnOpenSubMenu) {
    Open(0);
    DUVUCForm* menu = Open(2);
    ASSERT_NE(nullptr, menu);
    Key(5);
    Key(1); // the sub-menu of the second item
    // Checked before the picture is taken, so a refresh run cannot store a reference without the
    // open sub-menu.
    ASSERT_NE(nullptr, static_cast<DUVUCMenuPane*>(menu->FindNode(2015))->GetOpenSubMenu());
    canvas->Clear(0);
    engine->Render();
    CompareWithReference(canvas, "forms");
}

TEST_F(UiTest, ScreenshotOfTheDialogAndEditBox) {
    Open(0);
    DUVUCForm* dialog = Open(1);
    DUVUCForm* edit = Open(3);
    ASSERT_TRUE(dialog && edit);
    for (char c : std::string("Hi all"))
        Char(c);
    DUVUCForm* panel = Open(5);
    ASSERT_NE(nullptr, panel);
    // The panel is opened after the typing and closed at once. The tick that follows lets the
    // engine run an update between the close and the rendering.
    panel->CloseForm(0);
    Advance(1);
    canvas->Clear(0);
    engine->Render();
    CompareWithReference(canvas, "dialogs");
}

} // namespace
