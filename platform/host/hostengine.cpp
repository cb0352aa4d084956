/*
 * Hands out the host's services by (group, id): KindOf turns the pair into an index that both
 * counts the query and selects the answer. Services that are members stay owned by the engine,
 * while fonts, page views, poc services and photo images come from a create call on each query.
 * Switches can make the audio device, the friends store or the poc service absent, and the caller
 * then gets null.
 */
#include "hostengine.h"

#include "hostphotoimage.h"
#include "hostpocservice.h"
#include "pageview.h"
#include "tovfont.h"

namespace {
// In the order of HostEngine::QueryKind.
const HostTypeId kKnown[] = {kHostPlugInHost,     kHostNewFont,        kHostLaunchBlock,   kHostFriendsStore,
                             kHostContentService, kHostNewPageView,    kHostPocService,    kHostNewPhotoImage,
                             kHostAppInitQuery,   kHostLobbyInitQuery, kHostTableLoadQuery};
} // namespace

// The index into kKnown is the QueryKind itself, so a new kind needs the same position in both
// lists. Pairs not found share the last counter, kUnknownQuery.
int HostEngine::KindOf(int group, int id) {
    for (int k = 0; k < kUnknownQuery; ++k)
        if (kKnown[k].group == group && kKnown[k].id == id) return k;
    return kUnknownQuery;
}

HostEngine::HostEngine()
    : canvas(kScreenWidth, kScreenHeight), launchBlock(nullptr), audioPresent(1), friendsPresent(1),
      pocPresent(1), audioRequests(0) {
    for (int& q : queries)
        q = 0;
}

HostEngine::~HostEngine() {}

void HostEngine::SetDataFolder(const TOVString& folder) {
    dataFolder = folder;
    int n = dataFolder.GetLength();
    // An empty folder stays empty (names relative to the working folder), never the root.
    if (n > 0 && dataFolder[n - 1] != '/' && dataFolder[n - 1] != '\\') dataFolder += u"/";
    // The content service joins folder and path without a separator, so it must get the completed
    // text.
    content.SetFolder(dataFolder);
}

AudioDevice* HostEngine::GetAudioDevice() {
    ++audioRequests;
    return audioPresent ? &audio : nullptr;
}

void* HostEngine::Query(const HostTypeId& type) {
    int kind = KindOf(type.group, type.id);
    // Counted before the choice, so queries answered with null count too.
    ++queries[kind];
    switch (kind) {
    case kPlugInHost:
        // A void* carries no type, so the pointer is converted to the interface first; reading it
        // back as that interface needs exactly this address.
        return static_cast<PlugInHost*>(&plugIns);
    case kNewFont:
        return TOVFont::Create();
    case kLaunchBlock:
        return launchBlock;
    case kFriendsStore:
        return friendsPresent ? static_cast<FriendsStore*>(&friends) : nullptr;
    case kContentService:
        return static_cast<ContentService*>(&content);
    case kNewPageView:
        return PageView::New(); // the caller takes it as a PageView
    case kPocService:
        return pocPresent ? static_cast<PocService*>(HostPocService::Create()) : nullptr;
    case kNewPhotoImage:
        return static_cast<TOVPhotoImage*>(HostPhotoImage::Create());
    default:
        return nullptr; // the ignored queries have no object
    }
}
