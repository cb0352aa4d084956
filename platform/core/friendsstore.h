#pragma once
#include "tovapi.h"
#include "tovstring.h"

// The part of a friend record the store fills: the module's record starts with these two strings.
struct FriendEntryHead {
    TOVString text1;
    TOVString shownName;
};

// The host's friends store. Keys are the text of a user key: word1 in unsigned decimal, "-", word0.
class TOV_API FriendsStore {
public:
    virtual void ListKeys(TOVStrings& out) = 0; // appends every stored key
    virtual int GetEntry(const TOVString& key, FriendEntryHead& out) = 0; // -1 when it cannot
    virtual void AddEntry(const TOVString& key, const TOVString& value) = 0;
    virtual ~FriendsStore() {}
};
