// Any bytes as an ini file: parsed, looked up and changed without a fault.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

#include "quietdebug.h"
#include "tovinifile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QuietDebug quiet;
    TOVIniFile* ini = TOVIniFile::Create();
    if (!ini) return 0;
    if (ini->LoadFmBytes(data, (int)size) == TOVIoObject::kOk) {
        TOVString v;
        const char16_t* keys[] = {u"QCB\\Sound", u"StdInfo\\Version", u"Table_List\\ix", u"x",
                                  u"\\",         u"a\\b\\c"};
        for (const char16_t* k : keys)
            ini->GetKey(k, v);
        // Use the input's first bytes as a key name and value too.
        std::string head(reinterpret_cast<const char*>(data), size < 24 ? size : 24);
        TOVString name = TOVString::FromUtf8(("S\\" + std::string(head.c_str())).c_str());
        ini->SetKey(u"QCB\\Sound", name, 0);
        ini->CreateKey(name, u"1");
        ini->CreateKey(u"New\\Key", name);
    }
    ini->Release();
    return 0;
}
