/*
 * Stands in for the host by answering its interface from public members that a test sets
 * beforehand. Query records the request, then maps its group and id to a service member, the
 * launch block or a new object, with NULL for a service switched off or an unknown pair. The clock
 * is one hook shared by the whole process: construction and TakeClock point it at this engine, and
 * destruction clears it whoever holds it. After one of several engines dies, a survivor therefore
 * needs TakeClock before its time counts again.
 */
#include "fakeengine.h"

#include "pageview.h"

#include "bytestream.h"
#include "hostpocservice.h"
#include "tovfont.h"
#include "tovosutil.h"

namespace {
std::u16string ToU16(const TOVString& s) {
    // The length is passed along so that a zero unit inside the text does not cut the copy short.
    return std::u16string(reinterpret_cast<const char16_t*>(s.Text()), (size_t)s.GetLength());
}
} // namespace

void* FakeEngine::PlugIns::GetPlugIn(const TOVString& name) {
    asked.push_back(ToU16(name));
    return &plugIn;
}

void FakeEngine::Friends::Befriend(int word0, int word1) {
    keys.push_back(ToU16(TOVString((unsigned int)word1, 1) + u"-" + TOVString((unsigned int)word0, 1)));
}

void FakeEngine::Friends::ListKeys(TOVStrings& out) {
    for (const std::u16string& k : keys)
        out.Add(TOVString(k.c_str()));
}

int FakeEngine::Friends::GetEntry(const TOVString& key, FriendEntryHead& out) {
    for (const std::u16string& k : keys) {
        // Keys are compared as whole UTF-16 texts and the first match wins, so a key added twice
        // does no harm. On a miss, out stays as the caller left it.
        if (k == ToU16(key)) {
            out.text1 = key;
            out.shownName = key;
            return 0;
        }
    }
    return -1;
}

void FakeEngine::Friends::AddEntry(const TOVString& key, const TOVString&) {
    keys.push_back(ToU16(key));
}

FakeEngine::FakeEngine(int width, int height) : canvas(width, height) {
    TOVOSUtil::SetClock(&FakeEngine::ReadClock, this);
}

void FakeEngine::TakeClock() {
    TOVOSUtil::SetClock(&FakeEngine::ReadClock, this);
}

FakeEngine::~FakeEngine() {
    TOVOSUtil::SetClock(nullptr, nullptr);
    delete launchBlock;
}

int FakeEngine::ReadClock(void* context) {
    return static_cast<FakeEngine*>(context)->now;
}

void* FakeEngine::Query(const HostTypeId& type) {
    // Recorded before the answer is chosen, so QueryCount also counts requests that end in NULL.
    queries.emplace_back(type.group, type.id);
    // The pointer leaves as void*, so it is first cast to the interface type the caller will cast
    // it back to.
    if (type.group == 0 && type.id == 3) return hasPlugInHost ? static_cast<PlugInHost*>(&plugIns) : nullptr;
    if (type.group == 0 && type.id == 5) {
        if (!hasFonts) return nullptr;
        TOVFont* font = TOVFont::Create();
        if (font) ++fontsMade;
        return font;
    }
    if (type.group == 0 && type.id == 7) return launchBlock;
    if (type.group == 0 && type.id == 1280)
        return hasFriends ? static_cast<FriendsStore*>(&friends) : nullptr;
    if (type.group == 1 && type.id == 257) return hasPageViews ? PageView::New() : nullptr;
    if (type.group == 1 && type.id == 256)
        return hasContent ? static_cast<ContentService*>(&content) : nullptr;
    if (type.group == 2 && type.id == 9) {
        if (!hasPoc) return nullptr;
        // A later query replaces lastPoc, and the pointer is stale once the caller has released
        // the service.
        lastPoc = HostPocService::Create();
        return static_cast<PocService*>(lastPoc);
    }
    return nullptr;
}

void FakeEngine::SetLaunchBlock(ByteStream* block) {
    // The old block dies here, so pointers got earlier from GetLaunchBlock or from Query(0, 7)
    // become stale.
    delete launchBlock;
    launchBlock = block;
}

ByteStream* FakeEngine::MakeLaunchBlock(unsigned int connectionHandle, int word0, int word1,
                                        const char16_t* name, const char16_t* url) {
    ByteStream* b = new ByteStream();
    b->WriteInt(0x1234);                // ignored
    b->WriteInt((int)connectionHandle); // the connection, as a handle
    b->WriteInt(word0);
    b->WriteInt(word1);
    b->WriteInt(7); // ignored
    b->WriteString(TOVString(name));
    if (url) b->WriteString(TOVString(url));
    return b;
}

ByteStream* FakeEngine::CutBlock(const ByteStream& block, int n) {
    ByteStream* b = new ByteStream();
    // n goes on unchecked, so the caller keeps it within the block's length.
    b->Append(block.GetData(), n, 0);
    return b;
}

int FakeEngine::QueryCount(int group, int id) const {
    int n = 0;
    for (const auto& q : queries)
        n += (q.first == group && q.second == id);
    return n;
}

std::string FakeEngine::Utf8(const TOVString& s) {
    char buf[1024];
    s.ToUtf8(buf, (int)sizeof buf);
    return buf;
}
