// Any bytes as a sound list and as one sound item.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "quietdebug.h"
#include "tovaudiomanager.h"

namespace {
// A null sound passes, since input that does not decode is a normal outcome. Adding up the samples
// reads each one that GetSampleCount promises, so a count larger than the buffer shows up under a
// sanitizer.
void Check(TOVSound* s) {
    if (!s) return;
    if (s->GetSampleRate() < TOVSound::kMinRate || s->GetSampleRate() > TOVSound::kMaxRate) std::abort();
    long sum = 0;
    for (int i = 0; i < s->GetSampleCount(); ++i)
        sum += s->GetSamples()[i];
    (void)sum;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QuietDebug quiet;
    TOVSound* one = TOVSound::Decode(data, (int)size);
    Check(one);
    if (one) one->Release();

    TOVAudioManager* list = TOVAudioManager::Create();
    if (list->LoadFmBytes(data, (int)size, "fuzz.SNL") == TOVIoObject::kOk) {
        // At most 256 sounds are looked at, which bounds the time one input takes.
        for (int i = 0; i < list->GetCount() && i < 256; ++i)
            Check(list->GetSound(i));
    }
    list->Release();
    return 0;
}
