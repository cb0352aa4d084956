#include "fadescene.h"

#include "tovcanvas.h"
#include "tovosutil.h"

namespace {
// The share of the fade that has passed, 0..256. Wide arithmetic so that a long stall cannot overflow.
int FadeProgress(int start, int duration) {
    long long elapsed = (long long)TOVOSUtil::GetTimer() - start;
    if (duration <= 0) return 256;
    long long t = (elapsed * 256) / duration;
    if (t <= 0) return 0;
    if (t >= 256) return 256;
    return (int)t;
}

// Each channel times level / 256, rounded down, for level 0..255 given as scale = level << 8: every channel
// is multiplied where it stands and the high half of the product keeps exactly the channel's scaled bits,
// which the compiler does eight pixels at a time.
inline unsigned short ScalePixel(unsigned short p, unsigned short scale) {
    const unsigned short r = (unsigned short)(((unsigned)(p & 0xF800) * scale) >> 16) & 0xF800;
    const unsigned short g = (unsigned short)(((unsigned)(p & 0x07E0) * scale) >> 16) & 0x07E0;
    const unsigned short b = (unsigned short)(((unsigned)(p & 0x001F) * scale) >> 16);
    return (unsigned short)(r | g | b);
}
} // namespace

int FadeScene::StartFade(int mode, int ms) {
    fadeMode = mode;
    fadeDuration = ms;
    fadeStart = TOVOSUtil::GetTimer();
    if (mode == kFadeIn)
        fadeLevel = 0;
    else if (mode == kFadeOut)
        fadeLevel = 256;
    endedDark = 0;
    return 0;
}

int FadeScene::UpdateFade() {
    switch (fadeMode) {
    case kFadingIn: {
        int c = FadeProgress(fadeStart, fadeDuration);
        fadeLevel = c;
        if (c == 256) {
            fadeMode = kJustEnded;
            endedDark = 0;
        }
        return 0;
    }
    case kFadingOut: {
        fadeLevel = 256 - FadeProgress(fadeStart, fadeDuration);
        if (fadeLevel < 1) {
            fadeMode = kJustEnded;
            endedDark = 1;
        }
        return 0;
    }
    case kJustEnded:
        // The end is reported one call late: the call that reached it still drew the last level.
        fadeMode = kIdle;
        return 1;
    default:
        return 0;
    }
}

int FadeScene::ApplyFade() {
    if (!canvas) return 0;
    unsigned short* p = canvas->GetPixels(0, 0);
    // At the full level every pixel stays as it is.
    if (p && fadeLevel < 256 &&
        (fadeMode == kFadingIn || fadeMode == kFadingOut || fadeMode == kJustEnded)) {
        const unsigned short scale = (unsigned short)((fadeLevel < 0 ? 0 : fadeLevel) << 8);
        const int n = canvas->GetWidth() * canvas->GetHeight();
        // Blocks of a fixed size let the compiler do several pixels at once.
        int i = 0;
        for (; i + 16 <= n; i += 16) {
            unsigned short* block = p + i;
            for (int j = 0; j < 16; ++j)
                block[j] = ScalePixel(block[j], scale);
        }
        for (; i < n; ++i)
            p[i] = ScalePixel(p[i], scale);
    }
    if (endedDark) canvas->OnFadedOut();
    return 0;
}

int FadeScene::Ease(int from, int to) const {
    long long span = (long long)to - from;
    return (int)(from + ((span * tovQSin(fadeLevel >> 1)) >> 16));
}

void FadeScene::BeginFadeIn(int ms) {
    StartFade(kFadeIn, ms);
    state = kPhaseFadingIn;
}

void FadeScene::StepFadeOut(int ended, int code) {
    if (!ended) return;
    state = kPhaseDone;
    ReportFinished(code);
}

void FadeScene::ReportFinished(int code) {
    NoteFinished(code);
    if (owner) owner->HandleMsg(SceneDone, (unsigned int)code);
}
