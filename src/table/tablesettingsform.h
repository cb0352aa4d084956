#pragma once
#include "soundsettingsform.h"

// The table's settings (frame type 8001, index 7 of PlayUI.uwp): the volume row (a bar the left and right
// keys move in steps of 5) and the push-to-talk row (an on and an off mark). Changes apply at once; OK keeps
// them, cancel puts back what was in force when the form opened. The values live in the application data
// and are saved with the other settings when the application ends.
class TableSettingsForm : public SoundSettingsForm {
public:
    enum {
        kTypeId = 8001,
        kVolumeRowKey = 8003,
        kTalkRowKey = 8004,
        kVolumeMark = 8005,
        kTalkMark = 8006,
        kVolumeBar = 8007,
        kTalkOn = 8008,
        kTalkOff = 8009,
        kOkKey = 8010,
        kCancelKey = 8011,
        kTalkKey = 8012
    };
    enum { kVolumeCue = 7 };

    // What the form reads and calls of the table. The table outlives the form.
    class Table : public SoundSettingsForm::Owner {
    public:
        virtual void PlaySound(int index) = 0;     // when sound is on and there is an audio device
        virtual void SwitchPushToTalk(int on) = 0; // the push-to-talk service, when there is one

    protected:
        ~Table() {}
    };

    static TableSettingsForm* Create(DUVUWSEngine* engine, DUVUWSFrame* frame); // NULL when it cannot be made

    int InitForm() override;
    int HandleFormMsg(unsigned long msg, unsigned long wparam, unsigned long lparam) override;
    int OnNodeEvent(int nodeId, int event, int param) override;
    int OnScroll(int nodeId, int position, int param) override;

    DUVUCNode* okKey; // NULL when the package lacks it
    DUVUCNode* cancelKey;
    DUVUCNode* talkKey;
    DUVUCNode* volumeRowKey;
    DUVUCNode* talkRowKey;
    Table* table; // set by the table right after creation; not owned

protected:
    TableSettingsForm(DUVUWSEngine* engine, DUVUWSFrame* frame);
    ~TableSettingsForm() override {}

    Owner* SettingsOwner() override { return table; }
    void ShowTalk(int on) override;
    void PlayVolumeCue() override;

private:
    void FocusRow(int row);
    void SwitchService(int on);
    // Switches push-to-talk by the mark shown (not by the stored value), with or without the service.
    void ToggleTalk(int withService);
    void Restore();
};
