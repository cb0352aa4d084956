#pragma once
#include "tovapi.h"
#include "tovfmanager.h"
#include "tovsound.h"

// A sound list (.SNL): a pack whose items are sounds (see TOVSound), played through AudioDevice::PlaySound.
class TOV_API TOVAudioManager : public TOVFManager {
public:
    static TOVAudioManager* Create();
    // Borrowed: the list keeps it. NULL for an index the list lacks or a sound that does not decode.
    TOVSound* GetSound(int index) { return static_cast<TOVSound*>(GetItemByIndexi(index)); }

protected:
    TOVAudioManager() {}
    TOVObject* CreateItem(int index, const unsigned char* data, int size) override;
};
