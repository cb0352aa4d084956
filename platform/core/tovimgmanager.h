#pragma once
#include "tovapi.h"
#include "tovfmanager.h"

class TOVImage;

// An image pack (.RPK): the pack container whose items are images in the image encoding.
class TOV_API TOVImgManager : public TOVFManager {
public:
    static TOVImgManager* Create();

    // Borrowed (the pack keeps it); NULL for an index the pack lacks or an item that is not an image.
    TOVImage* GetImage(int index);

protected:
    TOVImgManager() {}
    TOVObject* CreateItem(int index, const unsigned char* data, int size) override;
};
