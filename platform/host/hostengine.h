#pragma once
#include "hostaudiodevice.h"
#include "hostcontentservice.h"
#include "hostfriendsstore.h"
#include "hostpluginhost.h"
#include "tovapi.h"
#include "tovcanvas.h"
#include "tovengine.h"
#include "tovstring.h"

// The host engine of the headless runner. Each service is a small object of its own that the runner or a
// test configures before the module's Init; Query hands them out by (group, id).
class TOV_API HostEngine : public TOVEngine {
public:
    enum { kScreenWidth = 240, kScreenHeight = 300 };

    // The (group, id) pairs the module asks for.
    enum QueryKind {
        kPlugInHost,     // (0, 3)
        kNewFont,        // (0, 5)
        kLaunchBlock,    // (0, 7)
        kFriendsStore,   // (0, 1280)
        kContentService, // (1, 256)
        kNewPageView,    // (1, 257)
        kPocService,     // (2, 9)
        kNewPhotoImage,  // (7, 256)
        kIgnoredAppInit, // (33, 13)
        kIgnoredLobby,   // (16255, 259)
        kIgnoredTable,   // (32575, 259)
        kUnknownQuery,
        kQueryKinds
    };
    static int KindOf(int group, int id);

    HostEngine();
    ~HostEngine() override;
    HostEngine(const HostEngine&) = delete;
    HostEngine& operator=(const HostEngine&) = delete;

    // A separator is added when the folder does not end with one: the module appends names directly.
    void SetDataFolder(const TOVString& folder);
    void SetSystemIniPath(const TOVString& path) { systemIniPath = path; }
    void SetExtraText(const TOVString& text) { extraText = text; }
    // The launch block is a message buffer of the module's class, built by the runner; the engine only
    // hands out the pointer. NULL: the host has no block.
    void SetLaunchBlock(void* block) { launchBlock = block; }
    void SetAudioPresent(int on) { audioPresent = on; }
    void SetFriendsStorePresent(int on) { friendsPresent = on; }
    void SetPocPresent(int on) { pocPresent = on; }

    HostAudioDevice* GetRecordingAudio() { return &audio; }
    HostContentService* GetContentService() { return &content; }
    HostFriendsStore* GetFriendsStore() { return &friends; }
    HostPlugInHost* GetPlugInHost() { return &plugIns; }
    int GetQueryCount(int group, int id) const { return queries[KindOf(group, id)]; }
    int GetQueryCount(QueryKind kind) const { return queries[kind]; }
    int GetAudioRequests() const { return audioRequests; }

    TOVString GetDataFolder() override { return dataFolder; }
    TOVCanvas* GetCanvas() override { return &canvas; }
    AudioDevice* GetAudioDevice() override;
    TOVString GetSystemIniPath() override { return systemIniPath; }
    TOVString GetExtraText() override { return extraText; }
    void* Query(const HostTypeId& type) override;

private:
    TOVCanvas canvas;
    HostAudioDevice audio;
    HostContentService content;
    HostFriendsStore friends;
    HostPlugInHost plugIns;
    TOVString dataFolder;
    TOVString systemIniPath;
    TOVString extraText;
    void* launchBlock;
    int audioPresent;
    int friendsPresent;
    int pocPresent;
    int audioRequests;
    int queries[kQueryKinds];
};
