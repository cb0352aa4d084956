#pragma once
#include "formbase.h"
#include "scrollbarobserver.h"
#include "softkeysowner.h"
#include "tovcontrol.h"

class AppData;
class DUVUCScrollBar;

// What the lobby's and the table's settings forms share: the volume bar and the push-to-talk value held in
// the application data, the values in force when the form opened, and the focused row. Each form keeps its
// own nodes, keys and scene interface, which starts from the Owner below.
class SoundSettingsForm : public FormBase, public TOVCtrlObserver, public ScrollBarObserver {
public:
    enum { kCloseMs = 350, kVolumeStep = 5, kBarMax = 100, kBarBody = 50 };
    enum : unsigned long { kGreyed = 0x868686 };
    enum { kVolumeRow = 1, kTalkRow = 2 };

    // What both settings forms read and call of their scene. The scene outlives the form.
    class Owner : public SoftKeysOwner {
    public:
        virtual AppData* GetAppData() = 0;
        virtual void SetVolume(int volume) = 0; // to the audio device, when there is one

    protected:
        ~Owner() {}
    };

    int Update() override;
    int HandleCtrlMsg(TOVControl*, unsigned long, unsigned long) override { return 0; }

    DUVUCScrollBar* volumeBar; // NULL when the package lacks it
    int savedVolume;
    int savedTalk;
    int focusedRow;

protected:
    SoundSettingsForm(DUVUWSEngine* engine, DUVUWSFrame* frame);
    ~SoundSettingsForm() override {}

    virtual Owner* SettingsOwner() = 0; // NULL until the scene is given
    virtual void ShowTalk(int on) = 0;
    virtual void PlayVolumeCue() = 0;

    AppData* App();
    void PushVolume(int volume); // to the scene's audio device
    int Scale();
    // Sets the bar up from the application data and notes the values to put back on cancel.
    void SetUpVolume(int barId);
    void StepVolume(int direction);
    // Puts the noted volume and push-to-talk value back (the caller shows the talk value itself).
    void RestoreSaved();
};
