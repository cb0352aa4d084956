// Raw images, image packs and animations from files and bytes.
#include <gtest/gtest.h>

#include "arkwriter.h"
#include "gfxtesting.h"
#include "packwriter.h"
#include "tracecapture.h"
#include "tovankimage.h"
#include "tovimgmanager.h"
#include "tovosutil.h"
#include "tovrawimage.h"

using gfxtest::Encode;
using gfxtest::Solid;

class RawImageFile : public gfxtest::Scratch {};

TEST_F(RawImageFile, LoadsAWholeImage) {
    Image565 src = Solid(240, 300, 0x19E7);
    // This is the last pixel, row 299 and column 239 at 240 pixels a row. A load that stops short
    // or uses a wrong row length would miss it at (239, 299).
    src.pixels[299 * 240 + 239] = 0xFFFF;
    Put("BG.IMG", Encode(src));
    TOVRawImage* img = TOVRawImage::Create();
    EXPECT_EQ(img->LoadFmFile(ModulePath("BG.IMG")), TOVIoObject::kOk);
    EXPECT_EQ(img->width, 240);
    EXPECT_EQ(img->height, 300);
    TOVCanvas canvas;
    img->Draw(&canvas, 0, 0, 0, nullptr);
    EXPECT_EQ(canvas.GetPixel(0, 0), 0x19E7);
    EXPECT_EQ(canvas.GetPixel(239, 299), 0xFFFF);
    img->Release();
}

// Each case first loads good.img into the same object, so the zero size and the blank canvas
// afterwards show that a failed load drops the earlier picture instead of leaving it in place.
TEST_F(RawImageFile, MissingOrDamagedFilesLeaveAnEmptyImageAndATrace) {
    std::vector<unsigned char> good = Encode(Solid(4, 4, 0xFFFF));
    std::vector<unsigned char> cut(good.begin(), good.end() - 1);
    Put("cut.img", cut);
    Put("text.img", std::vector<unsigned char>{'h', 'e', 'l', 'l', 'o'});
    Put("good.img", good);
    struct Case {
        const char* file;
        int result;
    } cases[] = {{"absent.img", TOVIoObject::kMissing},
                 {"cut.img", TOVIoObject::kDamaged},
                 {"text.img", TOVIoObject::kDamaged}};
    for (const Case& c : cases) {
        TOVRawImage* img = TOVRawImage::Create();
        ASSERT_EQ(img->LoadFmFile(ModulePath("good.img")), TOVIoObject::kOk);
        TraceCapture trace;
        EXPECT_EQ(img->LoadFmFile(ModulePath(c.file)), c.result) << c.file;
        EXPECT_NE(trace.Text().find(c.file), std::string::npos) << trace.Text();
        EXPECT_EQ(img->width, 0);
        EXPECT_EQ(img->height, 0);
        TOVCanvas canvas(4, 4);
        img->Draw(&canvas, 0, 0, 0, nullptr);
        EXPECT_EQ(gfxtest::CountInk(canvas), 0);
        img->Release();
    }
}

class ImagePack : public gfxtest::Scratch {};

TEST_F(ImagePack, GivesBorrowedImagesAndNullForWhatItLacks) {
    // The position in this list is the index asked for below: 0 and 3 hold images, 1 holds no
    // bytes and 2 holds bytes that are not an image.
    std::vector<std::vector<unsigned char>> items = {
        Encode(Solid(6, 8, 0x07E0)), {}, {'n', 'o', 'p', 'e'}, Encode(Solid(1, 8, 0xF800))};
    std::string error;
    ASSERT_TRUE(WritePack(Host("LoadingPic.RPK"), items, &error)) << error;
    TOVImgManager* pack = TOVImgManager::Create();
    ASSERT_EQ(pack->LoadFmFile(ModulePath("LoadingPic.RPK")), TOVIoObject::kOk);
    EXPECT_EQ(pack->GetCount(), 4);
    TOVImage* first = pack->GetImage(0);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->width, 6);
    EXPECT_EQ(pack->GetImage(0), first); // the same borrowed image each time
    // GetImage adds no reference, so the test must not release the images it gets; releasing the
    // pack is enough.
    EXPECT_EQ(first->GetRefCount(), 1);
    EXPECT_EQ(pack->GetImage(3)->height, 8);
    {
        TraceCapture trace;
        EXPECT_EQ(pack->GetImage(2), nullptr); // not an image
        EXPECT_FALSE(trace.Text().empty());
    }
    // Index 1 is the slot without bytes, -1 and 4 lie just outside the range 0 to 3, and 1 << 30
    // no longer fits in 32 bits once it is multiplied by 4.
    for (int index : {1, -1, 4, 31, 1 << 30})
        EXPECT_EQ(pack->GetImage(index), nullptr) << index;
    pack->Release();
}

TEST_F(ImagePack, AMissingPackIsEmpty) {
    TOVImgManager* pack = TOVImgManager::Create();
    TraceCapture trace;
    EXPECT_EQ(pack->LoadFmFile(ModulePath("Cards_All.RPK")), TOVIoObject::kMissing);
    EXPECT_EQ(pack->GetCount(), 0);
    EXPECT_EQ(pack->GetImage(0), nullptr);
    pack->Release();
}

namespace {

// The time in milliseconds that FakeClock reports. Tests set it before the call that reads the
// clock.
int fakeNow = 0;
int FakeClock(void*) {
    return fakeNow;
}

// The clock is set for the whole program, not for one image. The destructor clears it even when an
// ASSERT leaves the test early, so later tests do not run on fakeNow.
struct ClockScope {
    ClockScope() { TOVOSUtil::SetClock(FakeClock, nullptr); }
    ~ClockScope() { TOVOSUtil::SetClock(nullptr, nullptr); }
};

// The frames measure 4 x 2, 3 x 3 and 2 x 4, so the widest and the tallest are different frames.
// They begin at 0, 100 and 300 ms, and one round lasts 350 ms.
std::vector<unsigned char> Animation(bool loop) {
    std::vector<AnimFrame> frames(3);
    const unsigned short colours[] = {0xF800, 0x07E0, 0x001F};
    const int durations[] = {100, 200, 50};
    for (int i = 0; i < 3; ++i) {
        frames[i].image = Solid(4 - i, 2 + i, colours[i]);
        frames[i].durationMs = durations[i];
    }
    std::vector<unsigned char> bytes;
    std::string error;
    EXPECT_TRUE(EncodeAnimation(frames, loop, &bytes, &error)) << error;
    return bytes;
}

} // namespace

TEST(Animation, FrameFollowsTheClock) {
    struct Case {
        // The looping column wraps at 350: 805 - 2 * 350 = 105, which is in frame 1. The held
        // column stays on frame 2 from 300 on. A time before the start gives frame 0 in both.
        int ms, looping, held;
    } cases[] = {{0, 0, 0},   {99, 0, 0},  {100, 1, 1}, {299, 1, 1}, {300, 2, 2},
                 {349, 2, 2}, {350, 0, 2}, {700, 0, 2}, {805, 1, 2}, {-5, 0, 0}};
    for (bool loop : {true, false}) {
        std::vector<unsigned char> bytes = Animation(loop);
        TOVANKImage* anim = TOVANKImage::Create();
        ASSERT_EQ(anim->LoadFmBytes(bytes.data(), (int)bytes.size(), "test.ark"), TOVIoObject::kOk);
        EXPECT_EQ(anim->GetFrameCount(), 3);
        EXPECT_EQ(anim->IsLooping(), loop ? 1 : 0);
        // The largest frame's size.
        EXPECT_EQ(anim->width, 4);
        EXPECT_EQ(anim->height, 4);
        for (const Case& c : cases)
            EXPECT_EQ(anim->GetFrameAt(c.ms), loop ? c.looping : c.held) << c.ms;
        anim->Release();
    }
}

TEST(Animation, DrawShowsTheFrameOfTheHostClock) {
    ClockScope clock;
    std::vector<unsigned char> bytes = Animation(true);
    TOVANKImage* anim = TOVANKImage::Create();
    ASSERT_EQ(anim->LoadFmBytes(bytes.data(), (int)bytes.size(), "test.ark"), TOVIoObject::kOk);
    // Drawing goes through the base type, so code that knows only TOVImage still gets the moving
    // picture.
    TOVImage* asImage = anim;
    for (auto step : {std::make_pair(0, 0xF800), std::make_pair(150, 0x07E0), std::make_pair(320, 0x001F)}) {
        fakeNow = step.first;
        TOVCanvas canvas(4, 4);
        asImage->Draw(&canvas, 0, 0, 0, nullptr);
        EXPECT_EQ(canvas.GetPixel(0, 0), step.second) << step.first;
    }
    // Restart makes now the start of the first frame.
    fakeNow = 1000;
    // Counted from 0, time 1000 would be 300 ms into the third round and show frame 2. Getting
    // frame 0 there, and frame 1 at 1100, proves that the start has moved.
    anim->Restart();
    EXPECT_EQ(anim->GetFrameAt(1000), 0);
    EXPECT_EQ(anim->GetFrameAt(1100), 1);
    anim->Release();
}

namespace {

// Writes the low byte first and does not check the size, so at + 3 must lie inside the vector.
void PutU32(std::vector<unsigned char>& b, size_t at, unsigned v) {
    for (int i = 0; i < 4; ++i)
        b[at + i] = (unsigned char)(v >> (8 * i));
}

} // namespace

TEST(Animation, DamagedBytesAreRefused) {
    const std::vector<unsigned char> good = Animation(true);
    struct Case {
        const char* name;
        std::vector<unsigned char> bytes;
    };
    // The edits rely on this layout: frame count in bytes 4 and 5, flags in byte 6, then for the
    // first frame its duration at 8, its length at 12 and its image from 16.
    std::vector<Case> cases;
    cases.push_back({"empty", {}});
    cases.push_back({"header_only", std::vector<unsigned char>(good.begin(), good.begin() + 8)});
    cases.push_back({"cut_in_last_frame", std::vector<unsigned char>(good.begin(), good.end() - 1)});
    auto extra = good;
    extra.push_back(0);
    cases.push_back({"bytes_after_frames", extra});
    auto noFrames = good;
    noFrames[4] = noFrames[5] = 0;
    cases.push_back({"no_frames", noFrames});
    auto moreFramesThanBytes = good;
    // The two bytes make 0x03FF, a count of 1023 frames over data for three.
    moreFramesThanBytes[4] = 0xFF;
    moreFramesThanBytes[5] = 0x03;
    cases.push_back({"more_frames_than_bytes", moreFramesThanBytes});
    auto badFlags = good;
    badFlags[6] = 2;
    cases.push_back({"unknown_flags", badFlags});
    auto longFrame = good;
    // The image starts at 16, and 16 + 0xFFFFFFF0 wraps to 0 in 32 bits. A bounds check that adds
    // the two in that width would let this length through.
    PutU32(longFrame, 12, 0xFFFFFFF0u);
    cases.push_back({"frame_length_past_end", longFrame});
    auto negativeDuration = good;
    // The smallest value that does not fit a signed 32-bit int; kept in one, it would turn
    // negative.
    PutU32(negativeDuration, 8, 0x80000000u);
    cases.push_back({"duration_too_long", negativeDuration});
    auto badImage = good;
    badImage[16] = 'X';
    cases.push_back({"frame_not_an_image", badImage});

    for (const Case& c : cases) {
        TOVANKImage* anim = TOVANKImage::Create();
        TraceCapture trace;
        // The name of the case doubles as the source name, which the trace has to repeat. For the
        // empty case data() may be null, with a size of 0.
        EXPECT_EQ(anim->LoadFmBytes(c.bytes.data(), (int)c.bytes.size(), c.name), TOVIoObject::kDamaged)
            << c.name;
        EXPECT_NE(trace.Text().find(c.name), std::string::npos) << c.name;
        EXPECT_EQ(anim->GetFrameCount(), 0);
        EXPECT_EQ(anim->width, 0);
        // -1 means there is no frame at all, unlike a time before the start of a loaded animation,
        // which gives frame 0.
        EXPECT_EQ(anim->GetFrameAt(10), -1);
        TOVCanvas canvas(4, 4);
        anim->Draw(&canvas, 0, 0, 0, nullptr);
        EXPECT_EQ(gfxtest::CountInk(canvas), 0);
        anim->Release();
    }
}

class AnimationFile : public gfxtest::Scratch {};

TEST_F(AnimationFile, LoadsFromAFile) {
    Put("WonBroad.ark", Animation(false));
    TOVANKImage* anim = TOVANKImage::Create();
    EXPECT_EQ(anim->LoadFmFile(ModulePath("WonBroad.ark")), TOVIoObject::kOk);
    EXPECT_EQ(anim->GetFrameDuration(1), 200);
    EXPECT_EQ(anim->GetFrame(2)->width, 2);
    EXPECT_EQ(anim->GetFrame(3), nullptr);
    // This load runs on the object that already holds three frames, so a reload has to cope with
    // old contents.
    EXPECT_EQ(anim->LoadFmFile(ModulePath("none.ark")), TOVIoObject::kMissing);
    anim->Release();
}

#include "fontwriter.h"
#include "tovfont.h"
#include "tovmem.h"

// When memory runs out part way, every reader gives a clear failure and an empty object, never half of one.
TEST(OutOfMemory, ReadersFailCleanlyAtEveryAllocation) {
    Image565 keyed = Solid(3, 3, 0xF81F);
    // Only the middle pixel differs from the key colour, so the image has transparent pixels and a
    // whole decode must come with alpha.
    keyed.pixels[4] = 1;
    std::vector<unsigned char> image;
    ASSERT_TRUE(EncodeImageKeyed(keyed, 0xF81F, &image, nullptr));
    std::vector<unsigned char> anim = Animation(true), font;
    ASSERT_TRUE(EncodeFont(GameFont8(), &font, nullptr));
    TraceCapture quiet;
    // Each pass sets the limit one higher, moving the point of failure step by step through the
    // three readers.
    for (int n = 0; n < 400; ++n) {
        TOVMem::FailAfter(n);
        TOVImage* img = TOVImage::CreateFromBytes(image.data(), (int)image.size());
        // A decoded image is whole, with its transparency.
        EXPECT_TRUE(!img || img->GetAlpha() != nullptr);
        // Create may fail as well, so each object is checked for null before use, and -1 stands in
        // for the load result.
        TOVANKImage* a = TOVANKImage::Create();
        int ar = a ? a->LoadFmBytes(anim.data(), (int)anim.size(), "oom.ark") : -1;
        EXPECT_TRUE(!a || ar == TOVIoObject::kOk || a->GetFrameCount() == 0);
        TOVFont* f = TOVFont::Create();
        int fr = f ? f->LoadFmBytes(font.data(), (int)font.size(), "oom.BFT") : -1;
        EXPECT_TRUE(!f || fr == TOVIoObject::kOk || !f->IsLoaded());
        // The canvas is made while the limit still holds, so filling it and drawing on it must
        // work even if it could not get its memory.
        TOVCanvas canvas(16, 12);
        canvas.FillRect(TOVRect(0, 0, 20, 20), 0xFFFF);
        if (img) img->Draw(&canvas, 0, 0, 0, nullptr);
        if (f) f->TextOut(&canvas, u"Fold", 0, 0);
        // Lifts the limit before the releases and the next pass. The checks above are EXPECT, not
        // ASSERT, because leaving the loop early would keep the limit on for later tests.
        TOVMem::FailAfter(-1);
        if (img) img->Release();
        if (a) a->Release();
        if (f) f->Release();
    }
}
