#pragma once
#include "tovapi.h"

class TOVString;

// The one place where the module's paths (UTF-16, backslashes) meet the host's file system (UTF-8, '/').
class TOV_API TOVPath {
public:
    enum { kMaxPath = 4096 };

    // Converts a module path to a host path. 0 when it does not fit.
    static int ToHost(const TOVString& path, char* out, int outSize);
    // A relative path that stays inside the folder it is appended to: not empty, no root, no drive,
    // no scheme, no ".." element. Every path taken from outside input goes through this test.
    static int IsSafeRelative(const TOVString& path);
    // Creates the folders of a host path up to its last separator.
    static int MakeParentDirs(const char* hostPath);
    // Writes through a temporary file (the path, ".tmp" and the process id) and a rename, then syncs the
    // folder, so a crash never leaves half a file. 0 ok, -1 failed.
    static int WriteFileAtomically(const char* hostPath, const void* bytes, int size);
    // Removes the temporary files of WriteFileAtomically that a killed writer left beside the path: those of
    // this process and of processes that no longer run. The number removed.
    static int RemoveStaleTemporaries(const char* hostPath);
    // Reads a whole file into a block of TOVMem (the caller frees it with TOVMem::Free).
    // TOVIoObject's kOk, kMissing (no such file) or kDamaged (not a regular file, unreadable, too large).
    static int ReadFile(const char* hostPath, unsigned char** bytes, int* size);
    enum { kMaxFileSize = 64 << 20 };
};
