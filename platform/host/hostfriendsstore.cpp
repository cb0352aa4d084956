/*
 * Keeps friends in one array, allocated when the first is stored, whose first count entries are in
 * use in order of arrival. Lookups search it linearly by key. Both ways of adding end in SetEntry,
 * which updates a key already held, so keys stay unique.
 */
#include "hostfriendsstore.h"

#include <new>

struct HostFriendsStore::Entry {
    TOVString key;
    TOVString value;
    TOVString shownName;
};

HostFriendsStore::HostFriendsStore() : entries(nullptr), count(0), addCalls(0) {}

HostFriendsStore::~HostFriendsStore() {
    delete[] entries;
}

int HostFriendsStore::Find(const TOVString& key) const {
    for (int i = 0; i < count; ++i)
        if (entries[i].key == key) return i;
    return -1;
}

void HostFriendsStore::ListKeys(TOVStrings& out) {
    for (int i = 0; i < count; ++i)
        out.Add(entries[i].key);
}

int HostFriendsStore::GetEntry(const TOVString& key, FriendEntryHead& out) {
    int i = Find(key);
    if (i < 0) return -1;
    out.text1 = entries[i].value;
    out.shownName = entries[i].shownName;
    return 0;
}

void HostFriendsStore::AddEntry(const TOVString& key, const TOVString& value) {
    // Counts calls, including those SetEntry refuses.
    ++addCalls;
    SetEntry(key, value, value);
}

int HostFriendsStore::SetEntry(const TOVString& key, const TOVString& value, const TOVString& shownName) {
    if (key.GetLength() == 0) return 0;
    int i = Find(key);
    if (i < 0) {
        if (!entries) entries = new (std::nothrow) Entry[kMaxEntries];
        // Only new keys get here, so a full store still accepts updates of the keys it holds.
        if (!entries || count >= kMaxEntries) return 0;
        i = count++;
        entries[i].key = key;
    }
    entries[i].value = value;
    entries[i].shownName = shownName;
    return 1;
}

void HostFriendsStore::Clear() {
    // Fresh entries replace the old strings, but the array stays for reuse until the destructor.
    for (int i = 0; i < count; ++i)
        entries[i] = Entry();
    count = 0;
}
