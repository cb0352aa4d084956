#pragma once
#include "tovfarray.h"
#include "tovobject.h"
#include "userkey.h"

class RoomUser;
class TOVString;

// RoomTableState
enum { RoomTableEmpty = 1, RoomTableWaiting = 2, RoomTablePlaying = 3 };

// One table of four seats: its id (the row of the tables grid), its state and the users seated at it, in the
// order they were seated, each with one reference held by the table. Users are not capped at four here.
class RoomTable : public TOVObject {
public:
    enum { kSeats = 4 };

    // Count 1, state empty; the text is not stored. NULL when it cannot be allocated.
    static RoomTable* Create(int id, const TOVString& text);

    void Free() override { RemoveAllUsers(); }
    void Releasei() override { delete this; }

    // The first seated user with that key; NULL when none.
    RoomUser* FindUser(const UserKey& key);
    // Seats the user unless one with the same key is seated (its tableId becomes id, one reference taken);
    // either way an empty table becomes waiting. 0.
    int AddUser(RoomUser* user);
    // Unseats the first user with user's key (tableId -1, reference dropped); the state stays, the caller
    // decides. When nobody matched and nobody is seated the table becomes empty. 0.
    int RemoveUser(RoomUser* user);
    // Unseats everybody (tableId -1, references dropped); the table becomes empty.
    void RemoveAllUsers();
    // The lowest seat 0..3 that no seated user holds; -1 when all four are held.
    int FindFreeSeat();

    int GetUserCount() const { return users.GetSize(); }
    // Seated user i; NULL outside 0 .. GetUserCount() - 1.
    RoomUser* GetUser(int i) const { return i >= 0 && i < users.GetSize() ? *users.GetAt(i) : nullptr; }

    int id;
    int state; // RoomTableState
    TOVFArray<RoomUser*> users;

protected:
    explicit RoomTable(int id);
    ~RoomTable() override {}
};
