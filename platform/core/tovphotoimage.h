#pragma once
#include "tovapi.h"
#include "tovimage.h"

class ContentService;
class TOVString;

// The host's photo image (query (7, 256)): an image that loads a picture through the content service and
// shows it at the size set. Panels draw it like any image; a path the host refuses or cannot read leaves
// it empty, so it shows nothing.
class TOV_API TOVPhotoImage : public TOVImage {
public:
    virtual void SetContentService(ContentService* service) = 0;
    virtual void SetWidth(int w) = 0;
    virtual void SetHeight(int h) = 0;
    // screenValue and mode are the host's (the module gives the screen's width and 2). 0 when a picture is
    // shown, -1 when the image is left empty.
    virtual int Load(const TOVString& path, int screenValue, int mode) = 0;

protected:
    TOVPhotoImage() {}
    ~TOVPhotoImage() override {}
};
