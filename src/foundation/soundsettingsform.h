#pragma once
#include "formbase.h"
#include "scrollbarobserver.h"
#include "tovcontrol.h"

class AppData;
class DUVUCScrollBar;

// What the lobby's and the table's settings forms share: the volume bar and the push-to-talk value held in
// the application data, the values in force when the form opened, and the focused row. Each form keeps its
// own nodes, keys and scene interface.
class SoundSettingsForm : public FormBase, public TOVCtrlObserver, public ScrollBarObserver {
public:
    enum { kCloseMs = 350, kVolumeStep = 5, kBarMax = 100, kBarBody = 50 };
    enum : unsigned long { kGreyed = 0x868686 };
    enum { kVolumeRow = 1, kTalkRow = 2 };

    int Update() override;
    int HandleCtrlMsg(TOVControl*, unsigned long, unsigned long) override { return 0; }

    DUVUCScrollBar* volumeBar; // NULL when the package lacks it
    int savedVolume;
    int savedTalk;
    int focusedRow;

protected:
    SoundSettingsForm(DUVUWSEngine* engine, DUVUWSFrame* frame);
    ~SoundSettingsForm() override {}

    virtual AppData* App() = 0;
    virtual void ShowTalk(int on) = 0;
    virtual void PlayVolumeCue() = 0;
    virtual void PushVolume(int volume) = 0; // to the scene's audio device

    int Scale();
    // Sets the bar up from the application data and notes the values to put back on cancel.
    void SetUpVolume(int barId);
    void StepVolume(int direction);
    // Puts the noted volume and push-to-talk value back (the caller shows the talk value itself).
    void RestoreSaved();
};
