#pragma once
#include "tovapi.h"
#include "tovmem.h"
#include "tovobject.h"
#include "tovpath.h"

class TOVString;

// A counted object that loads from and saves to a file.
// LoadFmFile and SaveToFile return 0 on success; -1 when the file is missing; -2 when it exists but cannot be
// read or parsed (a damaged file); -3 when it cannot be written. A failed load leaves an empty object.
class TOV_API TOVIoObject : public TOVObject {
public:
    enum { kOk = 0, kMissing = -1, kDamaged = -2, kWriteFailed = -3 };
    virtual int LoadFmFile(const TOVString& path);
    virtual int SaveToFile(const TOVString& path);

    // One trace line "who: name: why" for a file that could not be loaded.
    static void TraceLoad(const char* who, const char* name, const char* why);

protected:
    // Reads the whole file of a module path into bytes (freed by the caller with TOVMem::Free), with its host
    // name in host for later messages. kOk, or kMissing / kDamaged after a trace line naming the file.
    static int ReadWholeFile(const char* who, const TOVString& path, char* host, int hostSize, unsigned char** bytes,
                             int* size);
    // The LoadFmFile of a format read from memory: empties the object, hands the whole file to its
    // LoadFmBytes(bytes, size, host name) and frees it after; LoadFmBytes's result, or ReadWholeFile's failure.
    template <class Format>
    static int LoadWholeFile(const char* who, const TOVString& path, Format& format) {
        format.Free();
        char host[TOVPath::kMaxPath];
        unsigned char* bytes = nullptr;
        int size = 0;
        int result = ReadWholeFile(who, path, host, sizeof host, &bytes, &size);
        if (result != kOk) return result;
        result = format.LoadFmBytes(bytes, size, host);
        TOVMem::Free(bytes);
        return result;
    }
};
