#pragma once
#include "soundsettingsform.h"

// The lobby's settings (frame type 4001, index 3 of LobbyUI.UWP): the volume row (a bar the left and right
// keys move in steps of 5) and the push-to-talk row (a key whose caption says on or off), usable only when
// the login reply switched the chips rule on. Changes apply at once; OK keeps them, cancel puts back what was
// in force when the form opened.
class LobbySettingsForm : public SoundSettingsForm {
public:
    enum {
        kTypeId = 4001,
        kOkKey = 4002,
        kCancelKey = 4003,
        kTalkLabel = 4007,
        kVolumeMarkLeft = 4008,
        kTalkMarkLeft = 4009,
        kVolumeBar = 4010,
        kVolumeMarkRight = 4011,
        kTalkMarkRight = 4012,
        kTalkKey = 4013,
        kVolumeRowKey = 4014,
        kTalkRowKey = 4015
    };
    enum { kVolumeCue = 2 };
    enum { kTalkOnText = 88, kTalkOffText = 89 };

    // What the form reads and calls of the lobby. The lobby outlives the form.
    class Lobby : public SoundSettingsForm::Owner {
    public:
        virtual void PlayVolumeCue() = 0; // when sound is on and there is an audio device

    protected:
        ~Lobby() {}
    };

    static LobbySettingsForm* Create(DUVUWSEngine* engine, DUVUWSFrame* frame); // NULL when it cannot be made

    int InitForm() override;
    int HandleFormMsg(unsigned long msg, unsigned long wparam, unsigned long lparam) override;
    int OnNodeEvent(int nodeId, int event, int param) override;
    int OnScroll(int nodeId, int position, int param) override;

    Lobby* lobby; // set by the lobby right after creation; not owned

protected:
    LobbySettingsForm(DUVUWSEngine* engine, DUVUWSFrame* frame);
    ~LobbySettingsForm() override {}

    Owner* SettingsOwner() override { return lobby; }
    void ShowTalk(int on) override;
    void PlayVolumeCue() override;

private:
    int TalkUsable();
    void FocusRow(int row);
};
