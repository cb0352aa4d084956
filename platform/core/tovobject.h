#pragma once
#include "tovapi.h"

// Root of every reference-counted object. An owner drops an object with Release, never with delete.
class TOV_API TOVObject {
public:
    TOVObject() : refCount(1) { reserved[0] = reserved[1] = 0; }
    TOVObject(const TOVObject&) = delete;
    TOVObject& operator=(const TOVObject&) = delete;

    virtual void Free() = 0;     // releases what the object owns
    virtual void Releasei() = 0; // destroys the object itself
    virtual ~TOVObject() {}

    int AddRef() { return ++refCount; }
    void Release() {
        if (--refCount < 1) {
            Free();
            Releasei();
        }
    }
    int GetRefCount() const { return refCount; }

protected:
    int refCount;
    int reserved[2];
};

// A reference taken or given back on an object that may be NULL.
inline void Hold(TOVObject* o) {
    if (o) o->AddRef();
}
inline void Drop(TOVObject* o) {
    if (o) o->Release();
}
// Drop, and forget the pointer: an owner giving back what it holds.
template <class T> inline void DropAndClear(T*& o) {
    Drop(o);
    o = nullptr;
}

// Points slot at o, holding a reference on o and giving back the one on what slot held; the same object
// again changes nothing. o is held before the old object is dropped: the old one may be all that keeps o
// alive.
template <class T>
void ReplaceHeld(T*& slot, T* o) {
    if (o == slot) return;
    Hold(o);
    T* old = slot;
    slot = o;
    Drop(old);
}

// The end of a Create whose object makes parts of its own: o when whole, else NULL after dropping o.
template <class T>
T* KeepWhole(T* o, int whole) {
    if (whole) return o;
    Drop(o);
    return nullptr;
}

// The usual pair for classes that own nothing beyond their members and live on the heap.
#define TOV_DEFAULT_RELEASEI                                                                                       \
    void Releasei() override { delete this; }
