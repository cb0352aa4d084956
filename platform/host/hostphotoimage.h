#pragma once
#include "tovapi.h"
#include "tovphotoimage.h"

// The photo image of this host: it asks the content service for the picture's bytes (an image of the game
// folder's image encoding) and keeps it scaled to the size set, nearest pixel. Anything it cannot get or
// decode leaves it empty (0 x 0), which draws nothing.
class TOV_API HostPhotoImage : public TOVPhotoImage {
public:
    static HostPhotoImage* Create(); // NULL when it cannot be made

    void SetContentService(ContentService* service) override { content = service; }
    void SetWidth(int w) override { wantWidth = w; }
    void SetHeight(int h) override { wantHeight = h; }
    int Load(const TOVString& path, int screenValue, int mode) override;
    void Releasei() override { delete this; }

protected:
    HostPhotoImage() : content(nullptr), wantWidth(0), wantHeight(0) {}
    ~HostPhotoImage() override {}

private:
    void ScaleFrom(TOVImage* picture);

    ContentService* content;
    int wantWidth;
    int wantHeight;
};
