#pragma once
#include "tovapi.h"
#include "tovobject.h"

// Stand-in for the push-to-talk service: a counted object the table owns and releases. It carries no voice
// operations yet.
class TOV_API HostPocService : public TOVObject {
public:
    static HostPocService* Create(); // NULL when it cannot be allocated

    void Free() override {}
    TOV_DEFAULT_RELEASEI

protected:
    HostPocService() {}
    ~HostPocService() override {}
};
