// The host's photo image: a picture of the game folder through the content service, at the size set; a
// refused or unreadable path leaves it empty.
#include <gtest/gtest.h>

#include "duvucpanel.h"
#include "duvuwsengine.h"
#include "hostengine.h"
#include "hostphotoimage.h"
#include "tovcanvas.h"

namespace {

// Each test gets its own host and one photo asked from it, so no picture loaded by one test can
// show up in another.
class PhotoImage : public ::testing::Test {
protected:
    void SetUp() override {
        host.SetDataFolder(TOVString::FromUtf8(TOV_GAME_DIR));
        photo = static_cast<TOVPhotoImage*>(host.Query(kHostNewPhotoImage));
        // A fatal failure here ends SetUp before the null pointer is used. GoogleTest still calls
        // TearDown then, which is why that tests photo again.
        ASSERT_NE(nullptr, photo);
        photo->SetContentService(host.GetContentService());
        photo->SetWidth(32);
        photo->SetHeight(32);
    }
    void TearDown() override {
        if (photo) photo->Release();
    }
    HostEngine host;
    TOVPhotoImage* photo = nullptr;
};

TEST_F(PhotoImage, LoadsAPictureOfTheGameFolderAtTheSizeSet) {
    ASSERT_EQ(0, photo->Load(u"Avatar_1.img", 240, 2));
    EXPECT_EQ(32, photo->width);
    EXPECT_EQ(32, photo->height);
    // Scaled, not cut: the logo screen shrinks to the size set.
    photo->SetWidth(24);
    photo->SetHeight(30);
    ASSERT_EQ(0, photo->Load(u"BG_LogoUI.IMG", 240, 2));
    EXPECT_EQ(24, photo->width);
    EXPECT_EQ(30, photo->height);
}

TEST_F(PhotoImage, ARefusedOrUnreadablePathLeavesItEmpty) {
    // A good load comes first, so that each refused path has to clear real pixels and sizes
    // instead of finding them empty already.
    ASSERT_EQ(0, photo->Load(u"Avatar_2.img", 240, 2));
    const char16_t* refused[] = {u"http://pictures.example/1.img", u"..\\Avatar_1.img", u"/etc/hostname",
                                 u"C:\\x.img", u"Missing.img", u"Game.ini", u""};
    for (const char16_t* path : refused) {
        EXPECT_EQ(-1, photo->Load(path, 240, 2));
        EXPECT_EQ(0, photo->width);
        EXPECT_EQ(nullptr, photo->GetPixels());
    }
    // With no service set, even a name of the game folder's own pictures fails.
    photo->SetContentService(nullptr);
    EXPECT_EQ(-1, photo->Load(u"Avatar_1.img", 240, 2));
}

TEST_F(PhotoImage, APanelDrawsIt) {
    ASSERT_EQ(0, photo->Load(u"Avatar_3.img", 240, 2));
    DUVUWSEngine* engine = DUVUWSEngine::Create();
    TOVCanvas canvas;
    canvas.Clear(0);
    engine->SetCanvas(&canvas);
    DUVUCPanel* panel = DUVUCPanel::Create(engine);
    panel->SetSize(TOVPoint(32, 32));
    panel->SetPos(TOVPoint(10, 10));
    panel->SetGrpObject(photo);
    panel->Paint();
    // The panel sits at (10, 10), so canvas pixel (26, 26) is photo pixel (16, 16), at index 16 *
    // 32 + 16 = 528. The panel ends before x = 42, so (50, 26) keeps the cleared 0.
    EXPECT_EQ(photo->GetPixels()[16 * 32 + 16], canvas.GetPixel(26, 26));
    EXPECT_EQ(0, canvas.GetPixel(50, 26));
    panel->Release();
    engine->Release();
}

} // namespace
