/*
 * Decodes a pack item's bytes into a sound; the index plays no part.
 */
#include "tovaudiomanager.h"

#include <new>

TOVAudioManager* TOVAudioManager::Create() {
    return new (std::nothrow) TOVAudioManager();
}

TOVObject* TOVAudioManager::CreateItem(int, const unsigned char* data, int size) {
    return TOVSound::Decode(data, size);
}
