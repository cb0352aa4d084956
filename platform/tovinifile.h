#pragma once
#include "tovapi.h"
#include "tovioobject.h"
#include "tovstring.h"

// Ini files: "[Section]" and "Key=Value" lines, UTF-8. Keys are named "Section\Key".
class TOV_API TOVIniFile : public TOVIoObject {
public:
    static TOVIniFile* Create();

    int LoadFmFile(const TOVString& path) override;
    int SaveToFile(const TOVString& path) override;

    int GetKey(const TOVString& key, TOVString& out); // 0 when the key exists
    int SetKey(const TOVString& key, const TOVString& value, int flags); // non-zero when the key is missing
    int CreateKey(const TOVString& key, const TOVString& value);
    int GetLastLoadResult() const { return lastLoad; } // the result of the last LoadFmFile

    void Free() override;
    void Releasei() override { delete this; }

protected:
    TOVIniFile();
    ~TOVIniFile() override;

    struct Impl;
    Impl* impl;
    int lastLoad;
};
