/*
 * Turns the bytes of a pack item into an image, which GetImage later fetches by index and casts
 * back; an item that does not decode is traced and gives NULL.
 */
#include "tovimgmanager.h"

#include <cstdio>
#include <new>

#include "tovdebug.h"
#include "tovimage.h"

TOVImgManager* TOVImgManager::Create() {
    return new (std::nothrow) TOVImgManager();
}

TOVImage* TOVImgManager::GetImage(int index) {
    return static_cast<TOVImage*>(GetItemByIndexi(index));
}

TOVObject* TOVImgManager::CreateItem(int index, const unsigned char* data, int size) {
    TOVImage* img = TOVImage::CreateFromBytes(data, size);
    if (!img) {
        char line[96];
        std::snprintf(line, sizeof line, "TOVImgManager: item %d is not a valid image\n", index);
        TOVDebug::OutputA(line);
    }
    return img;
}
