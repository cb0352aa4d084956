/*
 * Keeps an ini file in memory as a list of lines, each holding its raw text beside the section,
 * name and value parsed from it. Loading resolves the path, clears leftovers, reads the bytes and
 * parses them; the key calls split the given name at its backslash and search the lines from the
 * top. Edits change raw and value together, because saving joins the raw texts and ignores the
 * parsed fields. Running out of memory while parsing, editing or saving comes out as a result
 * code.
 */
#include "tovinifile.h"

#include <cstdio>
#include <new>
#include <string>
#include <vector>

#include "tovdebug.h"
#include "tovmem.h"
#include "tovpath.h"

namespace {
// Ini files are what SaveToFile writes, and a writer killed before its rename left its temporary file. The
// first load of a path in this process clears those; later loads skip the folder scan. Plain data only.
unsigned long long clearedPaths[64];
int clearedCount;

// Remembers a path by its 64-bit hash, not its text. Once the table is full a new path is no
// longer recorded, so its folder is scanned on each load.
void ClearLeftoversOnce(const char* host) {
    unsigned long long h = 1469598103934665603ull;
    for (const char* p = host; *p; ++p)
        h = (h ^ (unsigned char)*p) * 1099511628211ull;
    for (int i = 0; i < clearedCount; ++i)
        if (clearedPaths[i] == h) return;
    if (clearedCount < (int)(sizeof clearedPaths / sizeof clearedPaths[0])) clearedPaths[clearedCount++] = h;
    TOVPath::RemoveStaleTemporaries(host);
}
enum LineKind { kBlank, kComment, kSection, kKey };

struct Line {
    LineKind kind;
    std::string raw;     // the line as it stands in the file, without its line end
    std::string section; // kSection: its name; kKey: the section it belongs to
    std::string name;    // kKey: the key name
    std::string value;   // kKey: the value, trimmed
    size_t valueAt;      // kKey: where the value starts in raw
};

bool IsSpace(char c) {
    return c == ' ' || c == '\t';
}

std::string Trim(const std::string& s) {
    size_t b = 0, e = s.size();
    while (b < e && IsSpace(s[b]))
        ++b;
    while (e > b && IsSpace(s[e - 1]))
        --e;
    return s.substr(b, e - b);
}

// Folds ASCII letters only, so the bytes of other UTF-8 characters must match exactly in names.
char Lower(char c) {
    return c >= 'A' && c <= 'Z' ? (char)(c - 'A' + 'a') : c;
}

bool SameName(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (Lower(a[i]) != Lower(b[i])) return false;
    return true;
}

// Strict UTF-8: no overlong forms, no surrogates, nothing above U+10FFFF.
bool ValidUtf8(const unsigned char* p, int n) {
    int i = 0;
    while (i < n) {
        unsigned c = p[i];
        int extra;
        unsigned min;
        if (c < 0x80) {
            ++i;
            continue;
        } else if (c >= 0xC2 && c <= 0xDF) {
            extra = 1;
            min = 0x80;
            c &= 0x1F;
        } else if (c >= 0xE0 && c <= 0xEF) {
            extra = 2;
            min = 0x800;
            c &= 0x0F;
        } else if (c >= 0xF0 && c <= 0xF4) {
            extra = 3;
            min = 0x10000;
            c &= 0x07;
        } else {
            return false;
        }
        // The whole sequence must fit in the remaining bytes before any continuation byte is read.
        if (n - i - 1 < extra) return false;
        for (int k = 1; k <= extra; ++k) {
            if ((p[i + k] & 0xC0) != 0x80) return false;
            c = (c << 6) | (p[i + k] & 0x3F);
        }
        // Checks the decoded value, which the lead byte alone cannot settle: E2 82 AC gives
        // 0x20AC, above the 0x800 minimum, and passes; E0 80 80 gives 0 and is refused as
        // overlong.
        if (c < min || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return false;
        i += extra + 1;
    }
    return true;
}

// A lone surrogate would be written as bytes that the reader refuses, and the next load would then call
// the whole file damaged: such a unit is written as U+FFFD.
std::string ToUtf8(const TOVString& s) {
    int len = s.GetLength();
    if (len == 0) return std::string();
    std::vector<unsigned short> units(s.Text(), s.Text() + len);
    units.push_back(0); // the copy below reads up to a terminator
    for (int i = 0; i < len; ++i) {
        bool high = units[i] >= 0xD800 && units[i] < 0xDC00, low = units[i] >= 0xDC00 && units[i] < 0xE000;
        if (high && i + 1 < len && units[i + 1] >= 0xDC00 && units[i + 1] < 0xE000)
            ++i;
        else if (high || low)
            units[i] = 0xFFFD;
    }
    // Three bytes per unit is the worst case: a surrogate pair takes four bytes for its two units.
    // The extra byte holds the terminator.
    std::vector<char> buf((size_t)len * 3 + 1);
    TOVString(len, units.data()).ToUtf8(buf.data(), (int)buf.size());
    return std::string(buf.data());
}

bool HasZeroUnit(const TOVString& s) {
    for (int i = 0; i < s.GetLength(); ++i)
        if (s.Text()[i] == 0) return true;
    return false;
}

// "Section\Key" -> section and key, split at the first backslash.
bool SplitKey(const TOVString& key, std::string* section, std::string* name) {
    if (HasZeroUnit(key)) return false;
    std::string full = ToUtf8(key);
    // Only the first backslash splits: "A\B\C" is key "B\C" in section "A". "A\" leaves an empty
    // key name and is refused.
    size_t at = full.find('\\');
    if (at == std::string::npos) {
        section->clear();
        *name = full;
    } else {
        *section = full.substr(0, at);
        *name = full.substr(at + 1);
    }
    return !name->empty();
}

// Refuses names that would read back differently: '=' would end a key name early, a leading ';' or
// '[' would change the kind of line, and outer blanks would be trimmed away. An empty section
// passes, since it stands for the keys before any header.
bool WritableName(const std::string& s, bool isSection) {
    for (char c : s)
        if ((unsigned char)c < 0x20 || c == '=' || c == ']' || (isSection && c == '[')) return false;
    if (s.empty()) return isSection;
    if (Trim(s) != s) return false;
    return s[0] != ';' && s[0] != '#' && s[0] != '[';
}

// Tabs become spaces too. The final trim makes the stored value equal to what the parser would get
// from the saved line.
std::string CleanValue(const std::string& v) {
    std::string out = v;
    for (char& c : out)
        if ((unsigned char)c < 0x20) c = ' ';
    return Trim(out);
}

void Trace(const char* path, const char* what, int line) {
    char text[600];
    if (line > 0)
        std::snprintf(text, sizeof text, "ini %.400s: %s at line %d\n", path, what, line);
    else
        std::snprintf(text, sizeof text, "ini %.400s: %s\n", path, what);
    TOVDebug::OutputA(text);
}
} // namespace

struct TOVIniFile::Impl {
    std::vector<Line> lines;
    bool bom = false;
    bool crlf = false;

    // With duplicate keys the first one in the file wins, for reading and for setting alike.
    int Find(const std::string& section, const std::string& name) const {
        for (size_t i = 0; i < lines.size(); ++i)
            if (lines[i].kind == kKey && SameName(lines[i].name, name) && SameName(lines[i].section, section))
                return (int)i;
        return -1;
    }

    // Keeps everything before the value, so the key's spelling and spacing survive: "Volume = 7"
    // with valueAt 9, set to "12", becomes "Volume = 12". The value must already be cleaned, as a
    // line break in it would split the line on saving.
    void Set(Line& l, const std::string& value) {
        l.raw = l.raw.substr(0, l.valueAt) + value;
        l.value = value;
    }

    // Parses a whole file; 0 ok, else the 1-based number of the first bad line (-1: bad bytes or no memory).
    // Nothing leaves the platform as an exception: the game sees result codes only.
    int Parse(const unsigned char* p, int n) {
        try {
            return ParseLines(p, n);
        } catch (...) {
            lines.clear();
            return -1;
        }
    }

    int ParseLines(const unsigned char* p, int n) {
        lines.clear();
        bom = crlf = false;
        if (n >= 3 && p[0] == 0xEF && p[1] == 0xBB && p[2] == 0xBF) {
            bom = true;
            p += 3;
            n -= 3;
        }
        // A zero byte is valid UTF-8, so ValidUtf8 would let it through.
        for (int i = 0; i < n; ++i)
            if (p[i] == 0) return -1;
        if (!ValidUtf8(p, n)) return -1;
        std::string section;
        int start = 0, number = 0;
        while (start < n) {
            int end = start;
            while (end < n && p[end] != '\n')
                ++end;
            int stop = end;
            if (stop > start && p[stop - 1] == '\r') {
                --stop;
                // The first line alone decides the line end that Text writes for all of them.
                if (number == 0) crlf = true;
            }
            ++number;
            Line l;
            l.raw.assign(reinterpret_cast<const char*>(p) + start, (size_t)(stop - start));
            l.valueAt = 0;
            // A carriage return that is not part of the line end is refused here as well.
            for (char c : l.raw)
                if ((unsigned char)c < 0x20 && c != '\t') return number;
            std::string t = Trim(l.raw);
            if (t.empty()) {
                l.kind = kBlank;
            } else if (t[0] == ';' || t[0] == '#') {
                l.kind = kComment;
            } else if (t[0] == '[') {
                // A lone "[" also fails this test, so the text below has at least two characters
                // and size() - 2 cannot wrap.
                if (t.back() != ']') return number;
                l.kind = kSection;
                section = l.section = Trim(t.substr(1, t.size() - 2));
            } else {
                size_t eq = l.raw.find('=');
                if (eq == std::string::npos) return number;
                l.kind = kKey;
                l.name = Trim(l.raw.substr(0, eq));
                if (l.name.empty()) return number;
                l.section = section;
                // Counted in raw, not in the trimmed text, because Set cuts raw at this place. In
                // "Volume = 7" the '=' is at 7 and the value starts at 9.
                l.valueAt = eq + 1;
                while (l.valueAt < l.raw.size() && IsSpace(l.raw[l.valueAt]))
                    ++l.valueAt;
                l.value = Trim(l.raw.substr(l.valueAt));
            }
            lines.push_back(l);
            start = end + 1;
        }
        return 0;
    }

    // Where a new key of section goes: after the last key of its first block, else right after its header
    // (so a comment that heads the next section stays with it). -1 when the section does not exist.
    int InsertPoint(const std::string& section) const {
        // Keys without a section belong at the top, so an empty name starts inside at 0 and never
        // gives -1. For "[A]", "x=1", a blank, "[B]", a new key of A goes to index 2, ahead of the
        // blank.
        bool inside = section.empty();
        int at = inside ? 0 : -1;
        for (size_t i = 0; i < lines.size(); ++i) {
            const Line& l = lines[i];
            if (l.kind == kSection) {
                if (inside) return at;
                inside = SameName(l.section, section);
                if (inside) at = (int)i + 1;
            } else if (inside && l.kind == kKey) {
                at = (int)i + 1;
            }
        }
        return at;
    }

    // Each line gets a line end, the last one too, even if the loaded file had none there.
    std::string Text() const {
        std::string out = bom ? "\xEF\xBB\xBF" : "";
        const char* eol = crlf ? "\r\n" : "\n";
        for (const Line& l : lines) {
            out += l.raw;
            out += eol;
        }
        return out;
    }
};

TOVIniFile::TOVIniFile() : impl(new (std::nothrow) Impl()), lastLoad(kMissing) {}

TOVIniFile::~TOVIniFile() {
    delete impl;
}

TOVIniFile* TOVIniFile::Create() {
    TOVIniFile* ini = new (std::nothrow) TOVIniFile();
    // The other methods use impl without a check, so an object whose impl could not be allocated
    // must not be handed out.
    return KeepWhole(ini, ini && ini->impl);
}

void TOVIniFile::Free() {
    // impl itself stays, so the object can be loaded or filled again.
    if (impl) impl->lines.clear();
}

int TOVIniFile::LoadFmFile(const TOVString& path) {
    Free();
    char host[TOVPath::kMaxPath];
    if (!TOVPath::ToHost(path, host, sizeof host)) {
        Trace("(path)", "unusable path", 0);
        return lastLoad = kMissing;
    }
    ClearLeftoversOnce(host);
    unsigned char* bytes = nullptr;
    int size = 0;
    int result = TOVPath::ReadFile(host, &bytes, &size);
    if (result != kOk) {
        Trace(host, result == kMissing ? "missing" : "cannot be read", 0);
        return lastLoad = result;
    }
    if (size > kMaxSize) {
        TOVMem::Free(bytes);
        Trace(host, "too large for an ini file", 0);
        return lastLoad = kDamaged;
    }
    int bad = impl->Parse(bytes, size);
    TOVMem::Free(bytes);
    if (bad != 0) {
        Trace(host, bad < 0 ? "not UTF-8 text" : "not an ini line", bad);
        // Parsing stops at the first bad line with the earlier ones already stored; they go, so
        // that a damaged file leaves no partial content.
        impl->lines.clear();
        return lastLoad = kDamaged;
    }
    return lastLoad = kOk;
}

int TOVIniFile::LoadFmBytes(const void* data, int size) {
    Free();
    // Zero bytes are a valid empty file, even with a null pointer. This load sets lastLoad as
    // LoadFmFile does.
    if (size < 0 || size > kMaxSize || (size > 0 && !data)) return lastLoad = kDamaged;
    int bad = impl->Parse(static_cast<const unsigned char*>(data), size);
    if (bad != 0) {
        impl->lines.clear();
        return lastLoad = kDamaged;
    }
    return lastLoad = kOk;
}

int TOVIniFile::SaveToFile(const TOVString& path) {
    char host[TOVPath::kMaxPath];
    if (!TOVPath::ToHost(path, host, sizeof host)) return kWriteFailed;
    std::string text;
    try {
        // The text is complete before the file is touched, so running out of memory here leaves
        // the file on disk as it was.
        text = impl->Text();
    } catch (...) {
        return kWriteFailed;
    }
    if (TOVPath::WriteFileAtomically(host, text.data(), (int)text.size()) != 0) {
        Trace(host, "cannot be written", 0);
        return kWriteFailed;
    }
    return kOk;
}

int TOVIniFile::GetKey(const TOVString& key, TOVString& out) {
    try {
        std::string section, name;
        if (!SplitKey(key, &section, &name)) return 1;
        int i = impl->Find(section, name);
        if (i < 0) return 1;
        // Assigned only once the key is found, which leaves the caller's default in out otherwise.
        out = TOVString::FromUtf8(impl->lines[(size_t)i].value.c_str());
        return 0;
    } catch (...) {
        return 1;
    }
}

int TOVIniFile::SetKey(const TOVString& key, const TOVString& value, int) {
    try {
        std::string section, name;
        if (!SplitKey(key, &section, &name)) return 1;
        int i = impl->Find(section, name);
        if (i < 0) return 1;
        impl->Set(impl->lines[(size_t)i], CleanValue(ToUtf8(value)));
        return 0;
    } catch (...) {
        return 1;
    }
}

int TOVIniFile::CreateKey(const TOVString& key, const TOVString& value) {
    try {
        std::string section, name;
        // Names are checked before any line changes, so a refused call leaves the contents alone.
        if (!SplitKey(key, &section, &name) || !WritableName(section, true) || !WritableName(name, false))
            return 1;
        std::string v = CleanValue(ToUtf8(value));
        int found = impl->Find(section, name);
        if (found >= 0) {
            impl->Set(impl->lines[(size_t)found], v);
            return 0;
        }
        Line l;
        l.kind = kKey;
        l.section = section;
        l.name = name;
        l.value = v;
        l.raw = name + "=" + v;
        // Must point just past the '=' in raw, as in a parsed line, for a later Set to cut
        // correctly: "Volume=7" gives 7.
        l.valueAt = name.size() + 1;
        std::vector<Line>& lines = impl->lines;
        int at = impl->InsertPoint(section);
        if (at >= 0) {
            lines.insert(lines.begin() + at, l);
            return 0;
        }
        // Reached only for a named section that does not exist yet. It goes at the end, set off by
        // one blank line unless the file is empty or already ends with one.
        if (!lines.empty() && lines.back().kind != kBlank) lines.push_back(Line{kBlank, "", "", "", "", 0});
        lines.push_back(Line{kSection, "[" + section + "]", section, "", "", 0});
        lines.push_back(l);
        return 0;
    } catch (...) {
        return 1;
    }
}
