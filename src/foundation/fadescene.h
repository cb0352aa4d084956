#pragma once
#include "scenebase.h"

// Base of the scenes: a whole-screen fade, done by scaling every RGB565 pixel of the canvas after the scene
// has drawn. A scene calls StartFade when a fade begins, UpdateFade first in every Update and ApplyFade last
// in Render.
class FadeScene : public SceneBase {
public:
    enum { kIdle = 0, kFadingIn = 1, kFadingOut = 2, kJustEnded = 3 };
    enum { kFadeIn = 1, kFadeOut = 2 };

    // The phases every scene goes through: 0 before it starts, then fading in, phases of its own (2 and 3),
    // fading out and done.
    static constexpr int kPhaseFadingIn = 1, kPhaseFadingOut = 4, kPhaseDone = 5;

    FadeScene()
        : fadeMode(kIdle), fadeStart(0), fadeDuration(1), fadeLevel(256), endedDark(0), finishedCode(-1),
          state(0) {}

    void Free() override {}

    int StartFade(int mode, int ms);
    // 1 on the one call after a fade has reached its end, else 0.
    int UpdateFade();
    int ApplyFade();
    // Eases from -> to along a quarter sine of the fade level. Nothing calls it today.
    int Ease(int from, int to) const;

    int GetFadeMode() const { return fadeMode; }
    int GetFadeLevel() const { return fadeLevel; }
    int IsEndedDark() const { return endedDark; }
    int GetState() const { return state; } // the scene's phase

    // A scene that has ended for good (nothing more will come from it) notes its code before it reports.
    // The application reads it when it takes over a scene that another scene built, because a report made
    // while the builder was current has gone to the builder's row of the switch table.
    void NoteFinished(int code) { finishedCode = code; }
    int GetFinishedCode() const { return finishedCode; } // -1 while the scene runs
    // The end of the fade-out that ends a scene: notes the code, then reports it to the owner.
    void ReportFinished(int code);

protected:
    // The last step of the scene's start: its fade-in over ms begins, and with it the first phase.
    void BeginFadeIn(int ms);
    // The step of the fade-out phase: once the fade has ended (UpdateFade's result) the scene is done and
    // reports the code.
    void StepFadeOut(int ended, int code);

    int fadeMode;
    int fadeStart;
    int fadeDuration;
    int fadeLevel;
    int endedDark;
    int finishedCode;
    int state;
};
