#pragma once
#include "tovapi.h"
#include "tovengine.h"

class TOVSound;

// Where a host with a speaker sends each sound played, at the volume last set (0..100).
class HostSoundOutput {
public:
    virtual ~HostSoundOutput() {}
    virtual void Play(const TOVSound& sound, int volume) = 0;
};

// The host's audio device: it keeps what it was asked, so tests can read it, and passes each sound on to the
// output when there is one (a headless run has none).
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
    // NULL: nothing is heard. The output must stay valid until it is removed.
    void SetOutput(HostSoundOutput* o) { output = o; }

private:
    int appStartCalls;
    int volumeCalls;
    int lastVolume;
    int playCount;
    Played sounds[kMaxSounds];
    HostSoundOutput* output;
};
