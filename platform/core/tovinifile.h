#pragma once
#include "tovapi.h"
#include "tovioobject.h"
#include "tovstring.h"

// Ini files: "[Section]" and "Key=Value" lines, UTF-8. Keys are named "Section\Key" (split at the first
// backslash; a name without one is a key before any section). Section and key names match without regard to
// ASCII case. A BOM, CRLF line ends, blank lines and lines starting with ';' or '#' are accepted and kept on
// saving, as are the order and spelling of every line that was not changed.
// A file with a NUL byte, invalid UTF-8, a control character or a line that is none of the above is damaged:
// LoadFmFile gives kDamaged (kMissing for no file) and leaves the object empty.
class TOV_API TOVIniFile : public TOVIoObject {
public:
    static TOVIniFile* Create();
    // Each line costs far more in memory than its bytes: a larger file is refused as damaged.
    enum { kMaxSize = 1 << 20 };

    int LoadFmFile(const TOVString& path) override;
    // Parses bytes in memory as a file's content: kOk or kDamaged.
    int LoadFmBytes(const void* data, int size);
    // Writes through a temporary file and a rename, creating the folders: kOk or kWriteFailed.
    int SaveToFile(const TOVString& path) override;

    // 0 when the key exists, with out its value; otherwise non-zero and out unchanged.
    int GetKey(const TOVString& key, TOVString& out);
    // Sets an existing key (flags unused): 0 done, non-zero when the key is missing.
    int SetKey(const TOVString& key, const TOVString& value, int flags);
    // Sets the key, adding it (and its section) when missing: 0 done, non-zero for a name that cannot be
    // written (empty, or holding '=', ']', a line break or a leading ';', '#', '[').
    // Line breaks and other control characters of a value are written as spaces, a lone surrogate as U+FFFD.
    int CreateKey(const TOVString& key, const TOVString& value);
    // The result of the last LoadFmFile (kMissing before any).
    int GetLastLoadResult() const { return lastLoad; }

    void Free() override;
    void Releasei() override { delete this; }

protected:
    TOVIniFile();
    ~TOVIniFile() override;

    struct Impl;
    Impl* impl;
    int lastLoad;
};
