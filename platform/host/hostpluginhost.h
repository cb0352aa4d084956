#pragma once
#include "tovapi.h"
#include "tovengine.h"
#include "tovstring.h"

// The host's plug-in host. It knows one plug-in by name; the module stores it and never calls it, so the
// plug-in is an opaque object owned here.
class TOV_API HostPlugInHost : public PlugInHost {
public:
    HostPlugInHost();

    void* GetPlugIn(const TOVString& name) override; // NULL for an unknown name

    void SetPlugInName(const TOVString& name) { plugInName = name; }
    void* GetKnownPlugIn() { return &plugIn; }
    int GetRequestCount() const { return requests; }
    const TOVString& GetLastRequest() const { return lastRequest; }

private:
    struct PlugIn {
        int tag;
    };
    PlugIn plugIn;
    TOVString plugInName;
    TOVString lastRequest;
    int requests;
};
