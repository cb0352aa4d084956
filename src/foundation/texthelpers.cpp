#include "texthelpers.h"

#include "tovmem.h"
#include "tovstream.h"

namespace {
// Replaces every first(second) pair by replacement, always from the first occurrence in the whole text.
void CollapsePairs(TOVString& text, const char16_t* pair, unsigned short replacement) {
    for (int at = text.Find(pair); at >= 0; at = text.Find(pair)) {
        TOVString head = text.Left(at + 1);
        *head.GetAt(at) = replacement;
        text = head + text.Mid(at + 2, 0x40000000);
    }
}

enum { kWorkUnits = 20480 }; // the work buffer: 40960 bytes
} // namespace

void UnescapeText(TOVString& text) {
    CollapsePairs(text, u"\\n", 10);
    CollapsePairs(text, u"\\t", 9);
    CollapsePairs(text, u"\\\\", 92);
}

int LoadStringTable(TOVStrings& list, const TOVString& path) {
    TOVStream* stream = TOVStream::Create(path, TOVStream::ModeRead);
    if (!stream) return -1;
    unsigned short* work = static_cast<unsigned short*>(TOVMem::Alloc(kWorkUnits * 2));
    if (!work) {
        stream->Release();
        return -1;
    }
    const int count = stream->ReadInt();
    for (int i = 0; i < count && !stream->Failed(); ++i) {
        const int n = stream->ReadInt();
        if (stream->Failed()) break;
        // Keep one unit for the terminator the file may lack; skip what does not fit.
        const int keep = n < 0 ? 0 : (n < kWorkUnits - 1 ? n : kWorkUnits - 1);
        const int got = stream->Read(work, 2, keep);
        work[got] = 0;
        const int at = list.Add(1);
        if (at < 0) break;
        TOVString* entry = list.GetAt(at);
        *entry = work; // up to the first zero unit
        UnescapeText(*entry);
        for (int rest = n - keep; rest > 0 && !stream->Failed();) {
            const int chunk = rest < kWorkUnits ? rest : kWorkUnits;
            stream->Read(work, 2, chunk);
            rest -= chunk;
        }
    }
    stream->Release();
    TOVMem::Free(work);
    return 0;
}

namespace {
int Channel(int v) {
    return v < 0 ? 0 : (v > 255 ? 255 : v);
}
} // namespace

unsigned short PackRgb565(int r, int g, int b) {
    r = Channel(r);
    g = Channel(g);
    b = Channel(b);
    const int r5 = (31 * r) >> 8;
    const int g6 = (63 * g) >> 8;
    const int b5 = (31 * b) >> 8;
    return (unsigned short)((r5 << 11) | (g6 << 5) | b5);
}
