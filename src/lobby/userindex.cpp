#include "userindex.h"

#include "roomuser.h"
#include "tovmem.h"

UserIndex::UserIndex() : slots(nullptr), capacity(0), count(0) {}

UserIndex::~UserIndex() {
    if (slots) TOVMem::Free(slots);
}

unsigned int UserIndex::SlotOf(const UserKey& key) const {
    // Keys come from the server: mix both words so that neighbouring ids do not crowd one run.
    unsigned int h = (unsigned int)key.word0 * 0x9E3779B1u ^ ((unsigned int)key.word1 + 0x7F4A7C15u) * 0x85EBCA77u;
    h ^= h >> 15;
    return h & (unsigned int)(capacity - 1);
}

RoomUser* UserIndex::Find(const UserKey& key) const {
    if (!capacity) return nullptr;
    for (unsigned int i = SlotOf(key);; i = (i + 1) & (unsigned int)(capacity - 1)) {
        RoomUser* u = slots[i];
        if (!u) return nullptr;
        if (u->key == key) return u;
    }
}

int UserIndex::Grow() {
    const long long wanted = capacity ? (long long)capacity * 2 : 64;
    if (wanted * (long long)sizeof(RoomUser*) > 0x40000000) return 0;
    RoomUser** grown = static_cast<RoomUser**>(TOVMem::Alloc((int)(wanted * (long long)sizeof(RoomUser*))));
    if (!grown) return 0;
    TOVMem::Zero(grown, (int)(wanted * (long long)sizeof(RoomUser*)));
    RoomUser** old = slots;
    const int oldCapacity = capacity;
    slots = grown;
    capacity = (int)wanted;
    for (int i = 0; i < oldCapacity; ++i) {
        if (!old[i]) continue;
        unsigned int s = SlotOf(old[i]->key);
        while (slots[s])
            s = (s + 1) & (unsigned int)(capacity - 1);
        slots[s] = old[i];
    }
    if (old) TOVMem::Free(old);
    return 1;
}

int UserIndex::Insert(RoomUser* user) {
    if (!user) return 0;
    // At most half full, so a miss ends soon; a key already there does not make the table grow.
    if ((count + 1) * 2 > capacity && (Find(user->key) || !Grow())) return 0;
    // One walk both finds the key already held and ends on the free slot.
    unsigned int i = SlotOf(user->key);
    for (; slots[i]; i = (i + 1) & (unsigned int)(capacity - 1))
        if (slots[i]->key == user->key) return 0;
    slots[i] = user;
    ++count;
    return 1;
}

void UserIndex::Remove(const RoomUser* user) {
    if (!capacity || !user) return;
    const unsigned int mask = (unsigned int)(capacity - 1);
    unsigned int i = SlotOf(user->key);
    while (slots[i] && slots[i] != user)
        i = (i + 1) & mask;
    if (!slots[i]) return;
    slots[i] = nullptr;
    --count;
    // Close the gap: move back every later entry of the run that may no longer be reached past it.
    for (unsigned int j = (i + 1) & mask; slots[j]; j = (j + 1) & mask) {
        const unsigned int home = SlotOf(slots[j]->key);
        // j's entry stays when its home lies cyclically in (i, j].
        const bool stays = i <= j ? (home > i && home <= j) : (home > i || home <= j);
        if (stays) continue;
        slots[i] = slots[j];
        slots[j] = nullptr;
        i = j;
    }
}

void UserIndex::Clear() {
    if (slots) TOVMem::Zero(slots, capacity * (int)sizeof(RoomUser*));
    count = 0;
}
