/*
 * Turns typed scenario fields into message bytes, checks received bytes against such fields, and
 * renders both as scenario text for error reports. Encode appends to a buffer field by field;
 * Match and DescribeAs move an offset through the payload, and a field is read only after its size
 * is checked against what is left. ReadString does that check for strings in both, while FieldText
 * writes a field as a scenario would, wildcards included. Nothing is kept between calls.
 */
#include "scenariocodec.h"

#include "peertext.h"
#include "tovbytes.h"

namespace {
const int kHexShown = 64;

// Shifting fixes the order as low byte first whatever the host: 0x01020304 goes out as 04 03 02
// 01.
void PutWord(std::vector<unsigned char>* out, unsigned int v) {
    for (int i = 0; i < 4; ++i)
        out->push_back((unsigned char)(v >> (8 * i)));
}

using tovbytes::ReadU32;

// Bytes taken by n UTF-16 units, rounded up to a multiple of 4: n = 1 gives 5 & ~3 = 4, n = 2
// gives 7 & ~3 = 4, n = 3 gives 9 & ~3 = 8. The 64-bit type keeps 2 * n from overflowing on a huge
// count read from a message.
long long PaddedUnits(long long n) {
    return (2 * n + 3) & ~3ll;
}

// A string at data[at]: 1 with its units and its whole size, 0 when its count does not fit the message.
int ReadString(const unsigned char* data, int length, int at, std::u16string* units, int* size) {
    if (length - at < 4) return 0;
    int n = (int)ReadU32(data + at);
    // The count comes from the message, so it is bounded before any unit is read. One above
    // 0x7FFFFFFF turns negative and is refused. The padding must be present too: n = 3 with only 6
    // bytes after the count fails, since it needs 8. The values of the padding bytes are not
    // looked at.
    if (n < 0 || PaddedUnits(n) > length - at - 4) return 0;
    units->clear();
    for (int i = 0; i < n; ++i)
        units->push_back((char16_t)tovbytes::ReadU16(data + at + 4 + 2 * i));
    *size = 4 + (int)PaddedUnits(n);
    return 1;
}

// Words print as signed, so 0xFFFFFFFF shows as -1, just as Match and DescribeAs print received
// words.
std::string WordText(unsigned int v, int any) {
    return any ? "*" : std::to_string((int)v);
}

std::string FieldText(const ScenarioField& f) {
    switch (f.type) {
    case ScenarioField::kInt:
        return "i:" + WordText(f.words[0], f.anyWord[0]);
    case ScenarioField::kString:
        return f.anyString ? "s:*" : "s:" + PeerText::Quote(f.text);
    case ScenarioField::kKey:
    case ScenarioField::kKey0: {
        std::string k = f.type == ScenarioField::kKey ? "k:" : "k0:";
        // Only two wildcards collapse into one star; a half-open key keeps both places, as in
        // k:5,*.
        if (f.anyWord[0] && f.anyWord[1]) return k + "*";
        return k + WordText(f.words[0], f.anyWord[0]) + "," + WordText(f.words[1], f.anyWord[1]);
    }
    case ScenarioField::kRaw:
        return "x:" + PeerText::Hex(f.bytes.data(), (int)f.bytes.size(), kHexShown);
    case ScenarioField::kAnyWord:
        return "*";
    default:
        return "...";
    }
}

std::string Ordinal(size_t i) {
    return "field " + std::to_string(i + 1);
}
} // namespace

int ScenarioCodec::Encode(const std::vector<ScenarioField>& fields, std::vector<unsigned char>* out) {
    out->clear();
    for (const ScenarioField& f : fields) {
        // Tested field by field, so a return of 0 can leave the bytes of earlier fields in out.
        if (f.type == ScenarioField::kAnyWord || f.type == ScenarioField::kRest || f.anyString ||
            f.anyWord[0] || f.anyWord[1])
            return 0;
        switch (f.type) {
        case ScenarioField::kInt:
            PutWord(out, f.words[0]);
            break;
        // The words are already in wire order for both key types, so they encode alike and differ
        // only in their text prefix.
        case ScenarioField::kKey:
        case ScenarioField::kKey0:
            PutWord(out, f.words[0]);
            PutWord(out, f.words[1]);
            break;
        case ScenarioField::kString: {
            PutWord(out, (unsigned int)f.text.size());
            for (char16_t u : f.text) {
                out->push_back((unsigned char)(u & 0xFF));
                out->push_back((unsigned char)(u >> 8));
            }
            // An odd unit count ends 2 bytes short of a multiple of 4. Three units take 4 + 6 + 2
            // = 12 bytes, the same size ReadString works out.
            if (f.text.size() % 2) out->insert(out->end(), 2, 0);
            break;
        }
        case ScenarioField::kRaw:
            out->insert(out->end(), f.bytes.begin(), f.bytes.end());
            break;
        }
    }
    return 1;
}

// Here at is the offset of the next unread byte. The first difference ends the walk, and why is
// written only on failure.
int ScenarioCodec::Match(const std::vector<ScenarioField>& fields, const unsigned char* data, int length,
                         std::string* why) {
    int at = 0;
    for (size_t i = 0; i < fields.size(); ++i) {
        const ScenarioField& f = fields[i];
        int left = length - at;
        switch (f.type) {
        // The leftover bytes are accepted unseen, and fields listed after this one are not looked
        // at.
        case ScenarioField::kRest:
            return 1;
        case ScenarioField::kInt:
        case ScenarioField::kAnyWord: {
            if (left < 4) {
                *why = Ordinal(i) + ": the message ends before it";
                return 0;
            }
            unsigned int v = ReadU32(data + at);
            // The flag, not the type, skips the comparison, so a kAnyWord field needs anyWord[0]
            // set to accept every value.
            if (!f.anyWord[0] && v != f.words[0]) {
                *why = Ordinal(i) + ": expected " + std::to_string((int)f.words[0]) + ", got " +
                       std::to_string((int)v);
                return 0;
            }
            at += 4;
            break;
        }
        case ScenarioField::kKey:
        case ScenarioField::kKey0: {
            if (left < 8) {
                *why = Ordinal(i) + ": the message ends before it";
                return 0;
            }
            unsigned int a = ReadU32(data + at), b = ReadU32(data + at + 4);
            if ((!f.anyWord[0] && a != f.words[0]) || (!f.anyWord[1] && b != f.words[1])) {
                *why = Ordinal(i) + ": expected " + FieldText(f) + ", got " +
                       (f.type == ScenarioField::kKey ? "k:" : "k0:") + std::to_string((int)a) + "," +
                       std::to_string((int)b);
                return 0;
            }
            at += 8;
            break;
        }
        case ScenarioField::kString: {
            std::u16string units;
            int size;
            // A wildcard string is still read whole, because its size locates the next field and a
            // count that does not fit must fail.
            if (!ReadString(data, length, at, &units, &size)) {
                *why = Ordinal(i) + ": no whole string here";
                return 0;
            }
            if (!f.anyString && units != f.text) {
                *why =
                    Ordinal(i) + ": expected " + PeerText::Quote(f.text) + ", got " + PeerText::Quote(units);
                return 0;
            }
            at += size;
            break;
        }
        case ScenarioField::kRaw: {
            int n = (int)f.bytes.size();
            if (left < n) {
                *why = Ordinal(i) + ": the message ends inside it";
                return 0;
            }
            for (int k = 0; k < n; ++k) {
                if (data[at + k] != f.bytes[k]) {
                    *why = Ordinal(i) + ": expected x:" + PeerText::Hex(f.bytes.data(), n, kHexShown) +
                           ", got x:" + PeerText::Hex(data + at, n, kHexShown);
                    return 0;
                }
            }
            at += n;
            break;
        }
        }
    }
    // Without a kRest field the payload must be used up exactly: fields taking 8 bytes fail
    // against 12 with 4 bytes over.
    if (at != length) {
        *why = std::to_string(length - at) + " bytes more than expected";
        return 0;
    }
    return 1;
}

std::string ScenarioCodec::Describe(unsigned int code, const std::vector<ScenarioField>& fields) {
    std::string s = PeerText::Code(code);
    for (const ScenarioField& f : fields)
        s += " " + FieldText(f);
    return s;
}

// Uses only the field types and compares no values. With an int and a key over 10 bytes, the int
// takes 4, the key needs 8 but finds 6, and those 6 are printed as hex.
std::string ScenarioCodec::DescribeAs(unsigned int code, const unsigned char* data, int length,
                                      const std::vector<ScenarioField>& fields) {
    std::string s = PeerText::Code(code);
    int at = 0;
    for (const ScenarioField& f : fields) {
        int left = length - at;
        if (f.type == ScenarioField::kRest) break;
        if ((f.type == ScenarioField::kInt || f.type == ScenarioField::kAnyWord) && left >= 4) {
            s += " i:" + std::to_string((int)ReadU32(data + at));
            at += 4;
        } else if ((f.type == ScenarioField::kKey || f.type == ScenarioField::kKey0) && left >= 8) {
            s += (f.type == ScenarioField::kKey ? " k:" : " k0:") + std::to_string((int)ReadU32(data + at)) +
                 "," + std::to_string((int)ReadU32(data + at + 4));
            at += 8;
        } else if (f.type == ScenarioField::kString) {
            std::u16string units;
            int size;
            // The string branch has no test of left because ReadString checks the length itself.
            if (!ReadString(data, length, at, &units, &size)) break;
            s += " s:" + PeerText::Quote(units);
            at += size;
        } else if (f.type == ScenarioField::kRaw && left >= (int)f.bytes.size()) {
            s += " x:" + PeerText::Hex(data + at, (int)f.bytes.size(), kHexShown);
            at += (int)f.bytes.size();
        } else {
            break;
        }
    }
    if (at < length) s += " x:" + PeerText::Hex(data + at, length - at, kHexShown);
    return s + " (" + std::to_string(length) + " bytes)";
}

std::string ScenarioCodec::DescribeRaw(unsigned int code, const unsigned char* data, int length) {
    std::string s = PeerText::Code(code);
    if (length > 0) s += " x:" + PeerText::Hex(data, length, kHexShown);
    return s + " (" + std::to_string(length) + " bytes)";
}
