#pragma once
#include "tovapi.h"
#include "tovengine.h"

// The headless audio device: it plays nothing and keeps what it was asked, so tests can read it.
class TOV_API HostAudioDevice : public AudioDevice {
public:
    enum { kMaxSounds = 256 }; // the newest ones are kept when more are played

    struct Played {
        void* sound;
        int flags;
    };

    HostAudioDevice();

    int AppStart() override;
    void SetVolume(int volume) override;
    void PlaySound(void* sound, int flags) override;

    int GetAppStartCalls() const { return appStartCalls; }
    int GetVolumeCalls() const { return volumeCalls; }
    int GetLastVolume() const { return lastVolume; } // -1 before the first SetVolume
    int GetPlayCount() const { return playCount; }   // every PlaySound, also those no longer kept
    // The i-th of the kept sounds, oldest first; i below GetKeptCount.
    int GetKeptCount() const;
    Played GetKept(int i) const;
    void Clear();

private:
    int appStartCalls;
    int volumeCalls;
    int lastVolume;
    int playCount;
    Played sounds[kMaxSounds];
};
