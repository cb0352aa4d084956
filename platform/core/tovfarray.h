#pragma once
#include <new>
#include "tovapi.h"
#include "tovmem.h"

// The growable array of fixed-size elements. TOVFArray<> (T = void) is the untyped array: it does not know
// its element size, every operation is given it. TOVFArray<T> is the typed array over it.
template <class T = void> class TOVFArray;

template <> class TOV_API TOVFArray<void> {
public:
    TOVFArray() : data(nullptr), count(0), capacity(0) {}
    ~TOVFArray() {}
    TOVFArray(const TOVFArray&) = delete;
    TOVFArray& operator=(const TOVFArray&) = delete;

    int GetSize() const { return count; }

    // Grows count by n; when the capacity is passed it becomes count + count * 3 / 8 + 32.
    // Returns the index of the first new element. New elements are not initialised.
    // When the storage cannot grow nothing changes and the result is -1.
    int AddSpace(int n, int elemSize) {
        int old = count;
        if (n < 0 || (long long)old + n > 0x7FFFFFFF || !Grow(old + n, elemSize)) return -1;
        count = old + n;
        return old;
    }
    // Grows like AddSpace, then moves the elements from index to the old end up by n places.
    int InsertSpace(int index, int n, int elemSize) {
        int old = count;
        if (index < 0 || index > old || AddSpace(n, elemSize) < 0) return -1;
        TOVMem::Move(static_cast<char*>(data) + (index + n) * elemSize, static_cast<char*>(data) + index * elemSize,
                     (old - index) * elemSize);
        return index;
    }
    // When the storage cannot be resized the old one stays with its old capacity.
    void Reset(int elemSize, int newCapacity) {
        int oldCapacity = capacity;
        count = 0;
        capacity = newCapacity;
        if (!Realloc(elemSize)) capacity = oldCapacity;
    }
    // When the storage cannot be had (or n is negative) the array is left empty.
    void Init(int n, int elemSize) {
        data = nullptr;
        count = capacity = n > 0 ? n : 0;
        if (!Realloc(elemSize)) count = capacity = 0;
    }
    void FreeData() {
        if (data) TOVMem::Free(data);
        data = nullptr;
        count = capacity = 0;
    }

    // Core library. Realloc resizes the storage to capacity elements, keeping the first count; on failure the
    // old storage stays as it was and the result is 0 (else 1): the caller puts its capacity back.
    int Realloc(int elemSize);
    // Removes n elements at index, moving the tail down. Out-of-range parts are ignored.
    void Remove(int index, int n, int elemSize);

protected:
    // Makes room for need elements by the growth rule; 0 when that cannot be had.
    int Grow(int need, int elemSize) {
        if (need <= capacity) return 1;
        long long grown = (long long)need + (long long)need * 3 / 8 + 32;
        if (grown * elemSize > 0x7FFFFFFF) return 0;
        int oldCapacity = capacity;
        capacity = (int)grown;
        if (!Realloc(elemSize)) {
            capacity = oldCapacity;
            return 0;
        }
        return 1;
    }

public:
    void* data;
    int count;
    int capacity;
};

template <class T> class TOVFArray : public TOVFArray<void> {
public:
    TOVFArray() {}
    ~TOVFArray() {
        Destroy(0, count);
        FreeData();
    }

    T* GetAt(int i) { return static_cast<T*>(data) + i; }
    const T* GetAt(int i) const { return static_cast<const T*>(data) + i; }
    T& operator[](int i) { return *GetAt(i); }
    const T& operator[](int i) const { return *GetAt(i); }

    // Makes room for n elements and constructs them; the index of the first, -1 when there was no room.
    int Add(int n = 1) {
        int first = AddSpace(n, sizeof(T));
        if (first >= 0) Construct(first, n);
        return first;
    }
    int InsertAt(int index, int n = 1) {
        if (InsertSpace(index, n, sizeof(T)) < 0) return -1;
        Construct(index, n);
        return index;
    }
    void Remove(int index, int n = 1) {
        if (index < 0 || n <= 0 || index >= count) return;
        if (n > count - index) n = count - index;
        Destroy(index, n);
        TOVFArray<void>::Remove(index, n, sizeof(T));
    }
    void RemoveAll(int newCapacity = 0) {
        Destroy(0, count);
        Reset(sizeof(T), newCapacity);
    }

private:
    void Construct(int first, int n) {
        for (int i = 0; i < n; ++i) new (GetAt(first + i)) T();
    }
    void Destroy(int first, int n) {
        for (int i = 0; i < n; ++i) GetAt(first + i)->~T();
    }
};

// Elements that are plain units: neither constructed nor destroyed (the string's storage).
template <> class TOVFArray<unsigned short> : public TOVFArray<void> {
public:
    ~TOVFArray() { FreeData(); }
    unsigned short* GetAt(int i) { return static_cast<unsigned short*>(data) + i; }
    const unsigned short* GetAt(int i) const { return static_cast<const unsigned short*>(data) + i; }
    int Add(int n = 1) { return AddSpace(n, 2); }
    void Remove(int index, int n = 1) { TOVFArray<void>::Remove(index, n, 2); }
    void RemoveAll(int newCapacity = 0) { Reset(2, newCapacity); }
};
