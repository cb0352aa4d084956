#pragma once
#include "userkey.h"

class RoomUser;

// Users by key, beside the users grid's rows: a room message that names a user finds it without walking
// the list. Open addressing over a table that doubles; holds no references (the rows do).
class UserIndex {
public:
    UserIndex();
    ~UserIndex();
    UserIndex(const UserIndex&) = delete;
    UserIndex& operator=(const UserIndex&) = delete;

    RoomUser* Find(const UserKey& key) const; // NULL when none
    // 1 when added; 0 when the key is already there or the table cannot grow.
    int Insert(RoomUser* user);
    void Remove(const RoomUser* user); // only that record, when it is the one held for its key
    void Clear();
    int GetCount() const { return count; }

private:
    unsigned int SlotOf(const UserKey& key) const;
    int Grow();

    RoomUser** slots;
    int capacity; // a power of two, or 0
    int count;
};
