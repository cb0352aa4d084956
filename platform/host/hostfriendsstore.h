#pragma once
#include "friendsstore.h"
#include "tovapi.h"
#include "tovstring.h"

// The host's friends store: a list of keys, each with a stored value and a shown name. The runner or a test
// fills it; the module lists, reads and adds.
class TOV_API HostFriendsStore : public FriendsStore {
public:
    HostFriendsStore();
    ~HostFriendsStore() override;

    void ListKeys(TOVStrings& out) override;
    // Fills both strings (text1 is the stored value); -1 for a key the store does not hold.
    int GetEntry(const TOVString& key, FriendEntryHead& out) override;
    // Stores the key with the value; the value is also the shown name, as nothing better is known. A key
    // already held keeps its place and takes the new value.
    void AddEntry(const TOVString& key, const TOVString& value) override;

    // A friend as the runner knows it. 0 when the store is full or the key is empty.
    int SetEntry(const TOVString& key, const TOVString& value, const TOVString& shownName);
    void Clear();
    int GetCount() const { return count; }
    int GetAddCalls() const { return addCalls; }

    enum { kMaxEntries = 512 };

private:
    struct Entry;
    int Find(const TOVString& key) const;

    Entry* entries;
    int count;
    int addCalls;
};
