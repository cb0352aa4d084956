#pragma once
#include "tovapi.h"
#include "tovengine.h"
#include "tovstring.h"

// The host's content service. It counts its ticks and gives pictures from the game folder; remote pages and
// pictures are not fetched here.
class TOV_API HostContentService : public ContentService {
public:
    HostContentService();
    void Tick() override;
    // A file below the game folder; an address of any scheme or a path that would leave the folder gives -1.
    int FetchPicture(const TOVString& path, unsigned char** bytes, int* size) override;
    void SetFolder(const TOVString& gameFolder) { folder = gameFolder; }
    int GetTicks() const { return ticks; }
    void ResetTicks() { ticks = 0; }

private:
    int ticks;
    TOVString folder;
};
