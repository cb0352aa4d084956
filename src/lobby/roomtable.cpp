/*
 * Keeps a table's seated users and their references in step: a user in the list has one reference
 * held here and this table's id in tableId. Users are matched by key, not by pointer.
 */
#include "roomtable.h"

#include <new>

#include "roomuser.h"

RoomTable* RoomTable::Create(int id, const TOVString& text) {
    (void)text;
    return new (std::nothrow) RoomTable(id);
}

RoomTable::RoomTable(int tableId) : id(tableId), state(RoomTableEmpty) {}

RoomUser* RoomTable::FindUser(const UserKey& key) {
    for (int i = 0; i < users.GetSize(); ++i) {
        RoomUser* u = *users.GetAt(i);
        if (u->key == key) return u;
    }
    return nullptr;
}

int RoomTable::AddUser(RoomUser* user) {
    if (!user) return 0;
    if (!FindUser(user->key)) {
        // The reference is taken only once the list has a slot, so each one has an entry that
        // later releases it.
        int at = users.Add(1);
        if (at >= 0) {
            *users.GetAt(at) = user;
            user->tableId = id;
            user->AddRef();
        }
    }
    if (state == RoomTableEmpty) state = RoomTableWaiting;
    return 0;
}

int RoomTable::RemoveUser(RoomUser* user) {
    if (!user) return 0;
    for (int i = 0; i < users.GetSize(); ++i) {
        RoomUser* u = *users.GetAt(i);
        // The record passed in may be another object with the same key; the stored one is
        // released.
        if (u->key == user->key) {
            // Taken out before the release: the release may be the user's last reference.
            users.Remove(i);
            u->tableId = -1;
            u->Release();
            return 0;
        }
    }
    if (users.GetSize() == 0) state = RoomTableEmpty;
    return 0;
}

void RoomTable::RemoveAllUsers() {
    while (users.GetSize() > 0) {
        RoomUser* u = *users.GetAt(0);
        users.Remove(0);
        u->tableId = -1;
        u->Release();
    }
    state = RoomTableEmpty;
}

// With seats 0 and 1 held the result is 2. A user whose seat is -1 holds none.
int RoomTable::FindFreeSeat() {
    for (int s = 0; s < kSeats; ++s) {
        int held = 0;
        for (int i = 0; i < users.GetSize() && !held; ++i)
            held = (*users.GetAt(i))->seat == s;
        if (!held) return s;
    }
    return -1;
}
