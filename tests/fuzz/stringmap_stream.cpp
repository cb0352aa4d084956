// Reads a string map from outside bytes, into an unsized map and into one of another size; what was loaded
// must list, find and write back consistently.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "fuzzcheck.h"
#include "tovstream.h"
#include "tovstringmap.h"

using fuzz::Check;

namespace {

// Every listed key has a value, and the map survives its own round trip.
void Verify(TOVStringMap& m) {
    TOVStrings names;
    m.GetNames(names);
    for (int i = 0; i < names.GetSize(); ++i)
        Check(m.GetItem(*names.GetAt(i)).GetLength() > 0);

    TOVStream* out = TOVStream::CreateMemory(nullptr, 0);
    Check(m.SaveToFile(out) == 0);
    TOVStream* back = TOVStream::CreateMemory(out->GetBytes(), out->GetSize());
    TOVStringMap copy;
    const int loaded = copy.LoadFmFile(back);
    TOVStrings copied;
    copy.GetNames(copied);
    Check(copied.GetSize() == names.GetSize());
    if (names.GetSize() > 0) Check(loaded == 0);
    for (int i = 0; i < names.GetSize(); ++i)
        Check(copy.GetItem(*names.GetAt(i)) == m.GetItem(*names.GetAt(i)));
    back->Release();
    out->Release();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > (1u << 20)) return 0;
    TOVStream* s = TOVStream::CreateMemory(data, (int)size);
    TOVStringMap unsized;
    const int loaded = unsized.LoadFmFile(s);
    Verify(unsized);
    // A load that reports success has sized the map: a size of its own is refused from then on.
    if (loaded == 0) Check(unsized.SetHashSize(4) == -1);
    s->Release();

    s = TOVStream::CreateMemory(data, (int)size);
    TOVStringMap sized;
    sized.SetHashSize(8);
    sized.LoadFmFile(s);
    Verify(sized);
    s->Release();
    return 0;
}
