/*
 * Records each sound played in a ring of kMaxSounds slots and passes it to the output when both
 * exist. playCount grows with every play and also picks the slot to write; the readers derive from
 * it how many records are kept and where the oldest lies.
 */
#include "hostaudiodevice.h"

#include "tovsound.h"

HostAudioDevice::HostAudioDevice() : output(nullptr) {
    Clear();
}

int HostAudioDevice::AppStart() {
    ++appStartCalls;
    return 0;
}

void HostAudioDevice::SetVolume(int volume) {
    ++volumeCalls;
    lastVolume = volume;
}

void HostAudioDevice::PlaySound(void* sound, int flags) {
    Played& p = sounds[playCount % kMaxSounds];
    p.sound = sound;
    p.flags = flags;
    ++playCount;
    // The module's sounds are the items of its sound lists; before any SetVolume it plays at full volume.
    if (output && sound) output->Play(*static_cast<const TOVSound*>(sound), lastVolume < 0 ? 100 : lastVolume);
}

int HostAudioDevice::GetKeptCount() const {
    return playCount < kMaxSounds ? playCount : kMaxSounds;
}

HostAudioDevice::Played HostAudioDevice::GetKept(int i) const {
    Played none = {nullptr, 0};
    if (i < 0 || i >= GetKeptCount()) return none;
    // In a full ring the slot due to be overwritten holds the oldest sound: after 300 plays that
    // is 300 % 256 = 44.
    int first = playCount < kMaxSounds ? 0 : playCount % kMaxSounds;
    return sounds[(first + i) % kMaxSounds];
}

void HostAudioDevice::Clear() {
    appStartCalls = 0;
    volumeCalls = 0;
    lastVolume = -1;
    playCount = 0;
    for (int i = 0; i < kMaxSounds; ++i)
        sounds[i] = Played{nullptr, 0};
}
