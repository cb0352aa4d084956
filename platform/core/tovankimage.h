#pragma once
#include "tovapi.h"
#include "tovimage.h"

// An animation (.ark): frames with durations, used like an image. Draw shows the frame that the host clock
// (TOVOSUtil::GetTimer) reaches, counted from the origin (0 unless Restart is called). width and height are
// the largest frame's; every frame is drawn from the same top-left point.
class TOV_API TOVANKImage : public TOVImage {
public:
    static TOVANKImage* Create();

    int LoadFmFile(const TOVString& path) override;
    int LoadFmBytes(const unsigned char* data, int size, const char* name); // kOk or kDamaged

    void Draw(TOVCanvas* canvas, int x, int y, int blend, TOVBlendTable8* table) override;

    int GetFrameCount() const { return count; }
    TOVImage* GetFrame(int index) const { return index >= 0 && index < count ? frames[index] : nullptr; }
    int GetFrameDuration(int index) const { return index >= 0 && index < count ? durations[index] : 0; }
    int IsLooping() const { return loop; }
    // The frame shown at clock time ms; -1 for an empty animation.
    int GetFrameAt(int ms) const;
    void Restart(); // the first frame starts now
    void SetOrigin(int ms) { origin = ms; }

    void Free() override;

    enum { kMaxFrames = 1024, kHeaderSize = 8, kFrameHeaderSize = 8 };

protected:
    TOVANKImage() : frames(nullptr), durations(nullptr), count(0), loop(0), origin(0) {}
    ~TOVANKImage() override;

    TOVImage** frames;
    int* durations;
    int count;
    int loop;
    int origin;
};
