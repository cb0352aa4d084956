/*
 * Looks up services from HostEngine by a pair of numbers and checks what comes back and how each
 * request is counted. Some pairs lead to an object the engine keeps, others to a new object that
 * the caller must release. The later tests use the recording audio device, the plug-in host, the
 * content service and the friends store through their own methods. The friends store tests start
 * from a fixture that already holds two entries.
 */
#include <gtest/gtest.h>

#include "hostengine.h"
#include "hostpocservice.h"
#include "pageview.h"
#include "tovfont.h"

namespace {
TOVString Str(const char* utf8) {
    return TOVString::FromUtf8(utf8);
}

// The buffer takes 512 bytes, ample for the short texts compared in these tests.
std::string Utf8(const TOVString& s) {
    char buf[512];
    s.ToUtf8(buf, sizeof buf);
    return buf;
}
} // namespace

TEST(HostEngine, ServicesAnswerTheirQueries) {
    HostEngine e;
    int block = 0;
    e.SetLaunchBlock(&block);
    // Query's result is compared as an untyped address, so the cast to the interface comes first:
    // with several base classes, the address of the base part can differ from that of the whole
    // object.
    EXPECT_EQ(static_cast<PlugInHost*>(e.GetPlugInHost()), e.Query(HostTypeId(0, 3)));
    EXPECT_EQ(&block, e.Query(HostTypeId(0, 7)));
    EXPECT_EQ(static_cast<FriendsStore*>(e.GetFriendsStore()), e.Query(HostTypeId(0, 1280)));
    EXPECT_EQ(static_cast<ContentService*>(e.GetContentService()), e.Query(HostTypeId(1, 256)));
    // The same service every time.
    EXPECT_EQ(e.Query(HostTypeId(1, 256)), e.Query(HostTypeId(1, 256)));
    EXPECT_EQ(2, e.GetQueryCount(0, 7) + e.GetQueryCount(0, 3));
    // One query in the check against GetContentService and two in the comparison after it make
    // three.
    EXPECT_EQ(3, e.GetQueryCount(1, 256));
}

TEST(HostEngine, IgnoredAndUnknownQueriesGiveNull) {
    HostEngine e;
    // These pairs are recognised but have no object to give: the answer is null, yet each is
    // counted under its own pair.
    const int known[][2] = {{33, 13}, {16255, 259}, {32575, 259}};
    for (const auto& q : known) {
        EXPECT_EQ(nullptr, e.Query(HostTypeId(q[0], q[1]))) << q[0] << "," << q[1];
        EXPECT_EQ(1, e.GetQueryCount(q[0], q[1])) << q[0] << "," << q[1];
    }
    // Both numbers of a pair matter: 259 is known together with 16255 but not with 0x7FFFFFFF.
    // Negative and very large numbers must be handled too, and all five requests end up in the one
    // kUnknownQuery counter.
    const int unknown[][2] = {{0, 0}, {0, 6}, {-1, 3}, {2, 10}, {0x7FFFFFFF, 259}};
    for (const auto& q : unknown)
        EXPECT_EQ(nullptr, e.Query(HostTypeId(q[0], q[1]))) << q[0] << "," << q[1];
    EXPECT_EQ(5, e.GetQueryCount(HostEngine::kUnknownQuery));
}

TEST(HostEngine, NoBlockNoFriendsNoPocNoAudioWhenSwitchedOff) {
    HostEngine e;
    e.SetFriendsStorePresent(0);
    e.SetPocPresent(0);
    e.SetAudioPresent(0);
    EXPECT_EQ(nullptr, e.Query(HostTypeId(0, 7)));
    EXPECT_EQ(nullptr, e.Query(HostTypeId(0, 1280)));
    EXPECT_EQ(nullptr, e.Query(HostTypeId(2, 9)));
    EXPECT_EQ(nullptr, e.GetAudioDevice());
    // A request for the audio device is counted even when the answer is null.
    EXPECT_EQ(1, e.GetAudioRequests());
}

TEST(HostEngine, FontsPageViewsAndPushToTalkAreNewObjectsOfTheCaller) {
    HostEngine e;
    // Each query makes a separate view with a reference count of 1. That reference belongs to the
    // caller, so both views are released below.
    PageView* v = static_cast<PageView*>(e.Query(HostTypeId(1, 257)));
    PageView* w = static_cast<PageView*>(e.Query(HostTypeId(1, 257)));
    ASSERT_NE(nullptr, v);
    EXPECT_NE(v, w);
    EXPECT_EQ(1, v->GetRefCount());
    EXPECT_EQ(0, v->IsPageOpen());
    v->Release();
    w->Release();

    TOVFont* a = static_cast<TOVFont*>(e.Query(HostTypeId(0, 5)));
    TOVFont* b = static_cast<TOVFont*>(e.Query(HostTypeId(0, 5)));
    ASSERT_NE(nullptr, a);
    ASSERT_NE(nullptr, b);
    EXPECT_NE(a, b);
    EXPECT_EQ(1, a->GetRefCount());
    a->Release();
    b->Release();

    // Asking for push-to-talk follows the same rule as fonts and page views: two queries, two
    // objects, two releases.
    TOVObject* p = static_cast<TOVObject*>(e.Query(HostTypeId(2, 9)));
    TOVObject* q = static_cast<TOVObject*>(e.Query(HostTypeId(2, 9)));
    ASSERT_NE(nullptr, p);
    EXPECT_NE(p, q);
    EXPECT_EQ(1, p->GetRefCount());
    p->Release();
    q->Release();
}

TEST(HostEngine, DataFolderAlwaysEndsWithASeparator) {
    // A separator is added only where none ends the path, and a backslash counts as one. The empty
    // path stays empty, since adding a slash would turn it into the root folder.
    const char* cases[][2] = {{"/g", "/g/"}, {"/g/", "/g/"}, {"g\\", "g\\"}, {"", ""}, {"/", "/"}};
    for (const auto& c : cases) {
        HostEngine e;
        e.SetDataFolder(Str(c[0]));
        EXPECT_EQ(c[1], Utf8(e.GetDataFolder())) << c[0];
    }
}

TEST(HostEngine, ReportsItsCanvasIniAndText) {
    HostEngine e;
    e.SetSystemIniPath(Str("/tmp/x/system.ini"));
    e.SetExtraText(Str("extra"));
    ASSERT_NE(nullptr, e.GetCanvas());
    EXPECT_EQ(240, e.GetCanvas()->GetWidth());
    EXPECT_EQ(300, e.GetCanvas()->GetHeight());
    EXPECT_EQ("/tmp/x/system.ini", Utf8(e.GetSystemIniPath()));
    EXPECT_EQ("extra", Utf8(e.GetExtraText()));
    EXPECT_EQ(static_cast<AudioDevice*>(e.GetRecordingAudio()), e.GetAudioDevice());
}

TEST(HostAudioDevice, RecordsWhatItWasAskedAndKeepsTheNewestSounds) {
    HostAudioDevice a;
    // -1 stands for no volume set so far, which keeps it apart from the real volume 0 set below.
    EXPECT_EQ(-1, a.GetLastVolume());
    a.AppStart();
    a.SetVolume(40);
    a.SetVolume(0);
    EXPECT_EQ(1, a.GetAppStartCalls());
    EXPECT_EQ(2, a.GetVolumeCalls());
    EXPECT_EQ(0, a.GetLastVolume());

    // The numbers in this array are never set; only their addresses matter, as identities for the
    // sounds played.
    int sounds[HostAudioDevice::kMaxSounds + 3];
    for (int i = 0; i < 2; ++i)
        a.PlaySound(&sounds[i], i);
    ASSERT_EQ(2, a.GetKeptCount());
    EXPECT_EQ(&sounds[0], a.GetKept(0).sound);
    EXPECT_EQ(1, a.GetKept(1).flags);
    // An index past the end or below 0 gives an entry whose sound is null.
    EXPECT_EQ(nullptr, a.GetKept(2).sound);
    EXPECT_EQ(nullptr, a.GetKept(-1).sound);

    // With the two from above this makes kMaxSounds + 3 sounds. The play count keeps them all,
    // while the kept list moves on by three, so index 0 holds sounds[3] and the last index holds
    // sounds[kMaxSounds + 2].
    for (int i = 2; i < HostAudioDevice::kMaxSounds + 3; ++i)
        a.PlaySound(&sounds[i], 0);
    EXPECT_EQ(HostAudioDevice::kMaxSounds + 3, a.GetPlayCount());
    ASSERT_EQ(HostAudioDevice::kMaxSounds, a.GetKeptCount());
    EXPECT_EQ(&sounds[3], a.GetKept(0).sound); // the three oldest are gone
    EXPECT_EQ(&sounds[HostAudioDevice::kMaxSounds + 2], a.GetKept(HostAudioDevice::kMaxSounds - 1).sound);
}

TEST(HostPlugInHost, KnowsOnePlugInByName) {
    HostPlugInHost h;
    void* p = h.GetPlugIn(Str("DUVNoloPlugIn"));
    EXPECT_NE(nullptr, p);
    EXPECT_EQ(p, h.GetPlugIn(Str("DUVNoloPlugIn")));
    // Names are compared with case, and requests that find nothing still count, which brings the
    // total to 4.
    EXPECT_EQ(nullptr, h.GetPlugIn(Str("duvnoloplugin")));
    EXPECT_EQ(nullptr, h.GetPlugIn(TOVString()));
    EXPECT_EQ(4, h.GetRequestCount());
}

TEST(HostContentService, CountsTicks) {
    HostEngine e;
    // The ticks go through the queried interface and are read from the engine's own service, which
    // shows that both are one object.
    ContentService* c = static_cast<ContentService*>(e.Query(HostTypeId(1, 256)));
    c->Tick();
    c->Tick();
    EXPECT_EQ(2, e.GetContentService()->GetTicks());
}

class FriendsStoreTest : public ::testing::Test {
protected:
    // The keys go in as "300-7" and then "1-2", out of sorted order, so the listing test can tell
    // insertion order from sorting.
    void SetUp() override {
        store.SetEntry(Str("300-7"), Str("N/A"), Str("Ann"));
        store.SetEntry(Str("1-2"), Str("N/A"), Str("Bo"));
    }
    HostFriendsStore store;
};

TEST_F(FriendsStoreTest, ListKeysAppendsEveryKey) {
    TOVStrings keys;
    // A string already in the list must survive: the store adds its keys behind it, at index 1 and
    // 2.
    keys.Add(Str("already"));
    store.ListKeys(keys);
    ASSERT_EQ(3, keys.GetSize());
    EXPECT_EQ("already", Utf8(*keys.GetAt(0)));
    EXPECT_EQ("300-7", Utf8(*keys.GetAt(1)));
    EXPECT_EQ("1-2", Utf8(*keys.GetAt(2)));
}

TEST_F(FriendsStoreTest, GetEntryFillsTheShownNameOrAnswersMinusOne) {
    FriendEntryHead e;
    ASSERT_EQ(0, store.GetEntry(Str("1-2"), e));
    EXPECT_EQ("Bo", Utf8(e.shownName));
    EXPECT_EQ("N/A", Utf8(e.text1));
    // A failed lookup, whether the key is absent or empty, must leave the caller's entry as it
    // was.
    FriendEntryHead untouched;
    untouched.shownName = Str("keep");
    EXPECT_EQ(-1, store.GetEntry(Str("2-1"), untouched));
    EXPECT_EQ(-1, store.GetEntry(TOVString(), untouched));
    EXPECT_EQ("keep", Utf8(untouched.shownName));
}

TEST_F(FriendsStoreTest, AddEntryIsSeenAtOnceAndNeverListedTwice) {
    store.AddEntry(Str("5-4294967295"), Str("N/A"));
    // This key is already held, so its entry is replaced and the list stays at 3 keys. AddEntry is
    // given no name, and its value then shows up as the shown name in place of "Ann".
    store.AddEntry(Str("300-7"), Str("N/A"));
    TOVStrings keys;
    store.ListKeys(keys);
    ASSERT_EQ(3, keys.GetSize());
    EXPECT_EQ("5-4294967295", Utf8(*keys.GetAt(2)));
    FriendEntryHead e;
    ASSERT_EQ(0, store.GetEntry(Str("5-4294967295"), e));
    EXPECT_EQ("N/A", Utf8(e.shownName));
    ASSERT_EQ(0, store.GetEntry(Str("300-7"), e));
    EXPECT_EQ("N/A", Utf8(e.shownName)); // the value given last
    // Only the two AddEntry calls count here; the SetEntry calls in SetUp do not.
    EXPECT_EQ(2, store.GetAddCalls());
}

TEST_F(FriendsStoreTest, EmptyKeysAndAFullStoreAreRefused) {
    store.AddEntry(TOVString(), Str("N/A"));
    EXPECT_EQ(2, store.GetCount());
    // The loop starts at the 2 entries from SetUp. Each i has to give a key of its own, or the
    // store would not fill up to kMaxEntries.
    for (int i = store.GetCount(); i < HostFriendsStore::kMaxEntries; ++i)
        ASSERT_EQ(1, store.SetEntry(TOVString(i, 1), Str("v"), Str("n")));
    EXPECT_EQ(0, store.SetEntry(Str("one-more"), Str("v"), Str("n")));
    EXPECT_EQ(1, store.SetEntry(Str("1-2"), Str("v"), Str("n"))); // a held key still takes a new value
    EXPECT_EQ(HostFriendsStore::kMaxEntries, store.GetCount());
    store.Clear();
    TOVStrings keys;
    store.ListKeys(keys);
    EXPECT_EQ(0, keys.GetSize());
}
