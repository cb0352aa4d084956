#pragma once
#include "tovapi.h"
#include "tovstring.h"
#include "tovtypes.h"

class TOVCanvas;
class TOVAudioManager;

// The host's audio device. Headless it plays nothing; it records what it was asked to do.
class TOV_API AudioDevice {
public:
    virtual int AppStart() = 0;
    virtual void SetVolume(int volume) = 0;             // 0..100
    virtual void PlaySound(void* sound, int flags) = 0; // an item of a TOVAudioManager pack
    virtual ~AudioDevice() {}
};

class TOV_API PlugInHost {
public:
    virtual void* GetPlugIn(const TOVString& name) = 0;
    virtual ~PlugInHost() {}
};

class TOV_API ContentService {
public:
    virtual void Tick() = 0;
    // The bytes of a picture for a photo image, in a block of TOVMem that the caller frees; 0, or -1 when
    // the service does not give it.
    virtual int FetchPicture(const TOVString& path, unsigned char** bytes, int* size) {
        return (void)path, *bytes = nullptr, *size = 0, -1;
    }
    virtual ~ContentService() {}
};

// What TOVEngine::Query answers, by (group, id). The host's table of services and the module both use these.
constexpr HostTypeId kHostPlugInHost(0, 3);
constexpr HostTypeId kHostNewFont(0, 5);
constexpr HostTypeId kHostLaunchBlock(0, 7);
constexpr HostTypeId kHostFriendsStore(0, 1280); // NULL when the host keeps no friends
constexpr HostTypeId kHostContentService(1, 256);
constexpr HostTypeId kHostNewPageView(1, 257);
constexpr HostTypeId kHostPocService(2, 9); // NULL when the host has no push-to-talk
constexpr HostTypeId kHostNewPhotoImage(7, 256);
// Asked at fixed points with no object in return; the host may count on them being made.
constexpr HostTypeId kHostAppInitQuery(33, 13);
constexpr HostTypeId kHostLobbyInitQuery(16255, 259);
constexpr HostTypeId kHostTableLoadQuery(32575, 259);

// The host engine given to every Init. Query answers a service (the host's) or a new object (the caller's,
// with one reference) by (group, id), or NULL.
class TOV_API TOVEngine {
public:
    virtual TOVString GetDataFolder() = 0; // ends with a separator
    virtual TOVCanvas* GetCanvas() = 0;
    virtual AudioDevice* GetAudioDevice() = 0; // NULL: no sound
    virtual TOVString GetSystemIniPath() = 0;
    virtual TOVString GetExtraText() = 0;
    virtual void* Query(const HostTypeId& type) = 0;
    virtual ~TOVEngine() {}
};
