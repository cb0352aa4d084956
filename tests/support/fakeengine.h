#pragma once
#include <string>
#include <utility>
#include <vector>

#include "friendsstore.h"
#include "tovcanvas.h"
#include "tovengine.h"
#include "tovstring.h"

class ByteStream;
class HostPocService;

// A small test double of the host engine for unit tests: a canvas, a recording audio device, services that a
// test switches on and off, a launch block, and a clock the test sets (it drives TOVOSUtil::GetTimer while
// the engine lives; only one engine may live at a time).
class FakeEngine : public TOVEngine {
public:
    struct Audio : AudioDevice {
        int appStarts = 0;
        std::vector<int> volumes;
        std::vector<void*> sounds;
        int AppStart() override { return ++appStarts, 0; }
        void SetVolume(int volume) override { volumes.push_back(volume); }
        void PlaySound(void* sound, int) override { sounds.push_back(sound); }
    };
    struct PlugIns : PlugInHost {
        std::vector<std::u16string> asked;
        int plugIn = 0; // its address stands for the plug-in object
        void* GetPlugIn(const TOVString& name) override;
    };
    struct Content : ContentService {
        int ticks = 0;
        void Tick() override { ++ticks; }
    };
    struct Friends : FriendsStore {
        std::vector<std::u16string> keys;
        void Befriend(int word0, int word1); // the key of a user as the store writes it, "word1-word0"
        void ListKeys(TOVStrings& out) override;
        int GetEntry(const TOVString& key, FriendEntryHead& out) override;
        void AddEntry(const TOVString& key, const TOVString& value) override;
    };

    explicit FakeEngine(int width = 240, int height = 300);
    ~FakeEngine() override;
    FakeEngine(const FakeEngine&) = delete;
    FakeEngine& operator=(const FakeEngine&) = delete;

    TOVString GetDataFolder() override { return dataFolder; }
    TOVCanvas* GetCanvas() override { return hasCanvas ? &canvas : nullptr; }
    AudioDevice* GetAudioDevice() override { return hasAudio ? &audio : nullptr; }
    TOVString GetSystemIniPath() override { return systemIniPath; }
    TOVString GetExtraText() override { return extraText; }
    // Services and new objects as the host answers them; every query is recorded.
    void* Query(const HostTypeId& type) override;

    // The engine keeps the block and deletes it; NULL: the host has no block.
    void SetLaunchBlock(ByteStream* block);
    ByteStream* GetLaunchBlock() const { return launchBlock; }
    // A launch block in the host's layout; url NULL leaves out the optional last item.
    static ByteStream* MakeLaunchBlock(unsigned int connectionHandle, int word0, int word1,
                                       const char16_t* name, const char16_t* url);
    // The first n bytes of a block.
    static ByteStream* CutBlock(const ByteStream& block, int n);

    int QueryCount(int group, int id) const;
    static std::string Utf8(const TOVString& s);

    int now = 0; // the clock, in milliseconds

    TOVString dataFolder;
    TOVString systemIniPath;
    TOVString extraText;
    TOVCanvas canvas;
    bool hasCanvas = true;
    Audio audio;
    bool hasAudio = true;
    PlugIns plugIns;
    bool hasPlugInHost = true;
    Content content;
    bool hasContent = true;
    Friends friends;
    bool hasFriends = true;
    bool hasPageViews = false; // new page views for the lobby's page forms
    bool hasFonts = true; // (0, 5) makes a new font, unless switched off
    bool hasPoc = false;  // (2, 9) makes a push-to-talk service, the caller's to release
    HostPocService* lastPoc = nullptr; // the last one made, for the test to look at while its owner lives
    int fontsMade = 0;
    std::vector<std::pair<int, int>> queries;

    // Makes this engine's clock the host's clock again, where several engines live at once.
    void TakeClock();

private:
    static int ReadClock(void* context);
    ByteStream* launchBlock = nullptr;
};
