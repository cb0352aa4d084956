/*
 * Turns the text of an input script into a list of input messages, each tied to a frame. Load
 * reads a file of bounded size and hands it to Parse, which gives each line to ParseLine and then
 * sorts the events by frame. ParseLine cuts the line into words, checks them with the small
 * parsers above and appends one event, or two for a key. The first bad line ends the parse through
 * Fail, which leaves an error and no events.
 */
#include "keyscript.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <sys/stat.h>

#include "tovkeys.h"
#include "tovutf8.h"

namespace {
struct Named {
    const char* name;
    unsigned int value;
};

// ParseLine passes the sizes of these tables as plain 7 and 2, so a new name needs a new count
// there too.
const Named kKeys[] = {{"select", KeySelect}, {"soft1", KeySoftLeft}, {"soft2", KeySoftRight}, {"up", KeyUp},
                       {"down", KeyDown},     {"left", KeyLeft},      {"right", KeyRight}};
const Named kWheel[] = {{"up", WheelPrevious}, {"down", WheelNext}};

int Lookup(const Named* table, int n, const std::string& word, unsigned int* out) {
    for (int i = 0; i < n; ++i) {
        if (word == table[i].name) {
            *out = table[i].value;
            return 1;
        }
    }
    return 0;
}

// A decimal number in [lo, hi], the whole word.
int ParseInt(const std::string& word, long lo, long hi, long* out) {
    // Twelve characters hold any 32-bit number with its sign. As only digits get through, strtol
    // cannot skip blanks or stop early.
    if (word.empty() || word.size() > 12) return 0;
    for (size_t i = 0; i < word.size(); ++i) {
        char c = word[i];
        if (!((c >= '0' && c <= '9') || (i == 0 && c == '-' && word.size() > 1))) return 0;
    }
    // strtol sets errno on overflow but does not clear it, so an old value would look like a
    // failure.
    errno = 0;
    long v = std::strtol(word.c_str(), nullptr, 10);
    if (errno || v < lo || v > hi) return 0;
    *out = v;
    return 1;
}

// At most four digits, so the value fits one UTF-16 unit: "20AC" gives 0x20AC.
int ParseHexUnit(const std::string& digits, unsigned int* out) {
    if (digits.empty() || digits.size() > 4) return 0;
    unsigned int v = 0;
    for (char c : digits) {
        int d;
        if (c >= '0' && c <= '9')
            d = c - '0';
        else if (c >= 'a' && c <= 'f')
            d = c - 'a' + 10;
        else if (c >= 'A' && c <= 'F')
            d = c - 'A' + 10;
        else
            return 0;
        v = v * 16 + (unsigned)d;
    }
    *out = v;
    return 1;
}

// One UTF-8 character that fits a UTF-16 unit, the whole word.
int ParseUtf8Unit(const std::string& word, unsigned int* out) {
    if (word.empty()) return 0;
    unsigned int v;
    const int used = tovutf8::Decode(reinterpret_cast<const unsigned char*>(word.data()), word.size(), &v);
    if (used == 0 || (size_t)used != word.size() || v > 0xFFFF) return 0;
    *out = v;
    return 1;
}

int ParseCharUnit(const std::string& word, unsigned int* out) {
    if (word.size() > 2 && (word.compare(0, 2, "0x") == 0 || word.compare(0, 2, "U+") == 0))
        return ParseHexUnit(word.substr(2), out);
    return ParseUtf8Unit(word, out);
}

std::vector<std::string> Words(const std::string& line) {
    std::vector<std::string> words;
    std::istringstream in(line);
    std::string w;
    while (in >> w) {
        // A word that starts with # ends the line, so the character # has to be written as 0x23,
        // and a space as 0x20.
        if (w[0] == '#') break;
        words.push_back(w);
    }
    return words;
}
} // namespace

// Returns 0 so that a caller can return the call itself. Dropping the events keeps a half-read
// script from being run.
int KeyScript::Fail(int lineNo, const std::string& what) {
    events.clear();
    error = "line " + std::to_string(lineNo) + ": " + what;
    return 0;
}

int KeyScript::Parse(const std::string& text) {
    events.clear();
    error.clear();
    std::istringstream in(text);
    std::string line;
    int lineNo = 0;
    while (std::getline(in, line)) {
        ++lineNo;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (!ParseLine(line, lineNo)) return 0;
    }
    // Stable, so events of one frame keep their file order and a key's press stays before its
    // release.
    std::stable_sort(events.begin(), events.end(),
                     [](const ScriptEvent& a, const ScriptEvent& b) { return a.frame < b.frame; });
    return 1;
}

int KeyScript::Load(const char* path) {
    std::ifstream f(path ? path : "", std::ios::binary);
    // A folder opens but reads as nothing: it would pass as an empty script.
    struct stat st;
    // A null path opens "" and fails, so stat is not reached with it.
    if (!f || (stat(path, &st) == 0 && S_ISDIR(st.st_mode))) {
        events.clear();
        error = std::string("cannot read ") + (path ? path : "(none)");
        return 0;
    }
    // Bounded: a device or a pipe that never ends must not take all memory.
    std::string text;
    char buf[65536];
    // The last block is usually short: read then fails, but gcount still holds its bytes.
    while (f.read(buf, sizeof buf) || f.gcount() > 0) {
        text.append(buf, (size_t)f.gcount());
        if (text.size() > (size_t)kMaxFileBytes) {
            events.clear();
            error = std::string(path) + ": the input script is larger than 4 MiB";
            return 0;
        }
    }
    return Parse(text);
}

int KeyScript::ParseLine(const std::string& line, int lineNo) {
    std::vector<std::string> w = Words(line);
    // A blank or comment line is valid and adds nothing.
    if (w.empty()) return 1;
    long frame;
    if (!ParseInt(w[0], 0, INT_MAX, &frame))
        return Fail(lineNo, "the frame must be a number from 0: " + w[0]);
    if (w.size() < 2) return Fail(lineNo, "an event is missing after the frame");
    const std::string& kind = w[1];
    // Counts the words after the frame and the kind; a surplus word is an error, not ignored.
    auto arity = [&](size_t n) { return w.size() == n + 2; };
    ScriptEvent e = {(int)frame, 0, 0};
    if (kind == "key") {
        unsigned int code;
        if (!arity(1) || !Lookup(kKeys, 7, w[2], &code))
            return Fail(lineNo, "key takes one of select up down left right soft1 soft2");
        e.msg = KeyPress;
        e.param = code;
        events.push_back(e);
        e.msg = KeyRelease;
        events.push_back(e);
        return 1;
    }
    if (kind == "pointer" || kind == "move") {
        long x, y;
        if (!arity(2) || !ParseInt(w[2], 0, 0xFFFF, &x) || !ParseInt(w[3], 0, 0xFFFF, &y))
            return Fail(lineNo, kind + " takes X and Y from 0 to 65535");
        e.msg = kind == "pointer" ? PointerDown : PointerMove;
        // X goes into the low half and Y into the high half: 10 20 gives 0x0014000A.
        e.param = (unsigned int)x | (unsigned int)y << 16;
        events.push_back(e);
        return 1;
    }
    if (kind == "wheel") {
        if (!arity(1) || !Lookup(kWheel, 2, w[2], &e.param)) return Fail(lineNo, "wheel takes up or down");
        e.msg = WheelScroll;
        events.push_back(e);
        return 1;
    }
    if (kind == "char") {
        if (!arity(1) || !ParseCharUnit(w[2], &e.param))
            return Fail(lineNo, "char takes one character or its unit as 0xHHHH or U+HHHH");
        e.msg = CharInput;
        events.push_back(e);
        return 1;
    }
    return Fail(lineNo, "unknown event " + kind);
}
