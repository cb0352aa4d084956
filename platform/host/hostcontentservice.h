#pragma once
#include "tovapi.h"
#include "tovengine.h"

// The host's content service. Remote pages and pictures are not fetched here; it counts its ticks.
class TOV_API HostContentService : public ContentService {
public:
    HostContentService();
    void Tick() override;
    int GetTicks() const { return ticks; }
    void ResetTicks() { ticks = 0; }

private:
    int ticks;
};
