/*
 * Parses a scenario script into a list of checked lines. LoadFile reads a file of bounded size and
 * passes it to Parse, which cuts it at newlines and gives each piece to ParseLine. There Tokenize
 * splits the line, the first token chooses the command, and for expect and send ParseField turns
 * each further token after the code into a typed field. The result is all or nothing: the first
 * error stops the parse, empties the list and leaves a message with the scenario's name and the
 * line number.
 */
#include "scenario.h"

#include <fstream>
#include <iterator>
#include <sys/stat.h>

#include "peertext.h"
#include "scenariocodec.h"

namespace {
// Carriage return counts as a blank, so files with CRLF line ends parse the same. Newline is
// absent because Parse has already split at it.
int IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f';
}

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// A 32-bit number: decimal from -2147483648 to 4294967295, or 0x and 1 to 8 hex digits.
int ParseWord(const std::string& t, unsigned int* out, int allowNegative) {
    if (t.empty()) return 0;
    if (t.size() > 2 && t[0] == '0' && (t[1] == 'x' || t[1] == 'X')) {
        // Ten characters are 0x and eight digits, so the shifts below lose no bits.
        if (t.size() > 10) return 0;
        unsigned int v = 0;
        for (size_t i = 2; i < t.size(); ++i) {
            int d = HexValue(t[i]);
            if (d < 0) return 0;
            v = v << 4 | (unsigned int)d;
        }
        *out = v;
        return 1;
    }
    size_t i = 0;
    int negative = 0;
    if (t[0] == '-') {
        if (!allowNegative) return 0;
        negative = 1;
        i = 1;
    }
    // A lone minus sign is refused here. Ten digits are enough for 4294967295 and keep v far from
    // overflow, so the range can be checked after the loop.
    if (i == t.size() || t.size() - i > 10) return 0;
    unsigned long long v = 0;
    for (; i < t.size(); ++i) {
        if (t[i] < '0' || t[i] > '9') return 0;
        v = v * 10 + (unsigned)(t[i] - '0');
    }
    // The two signs have different limits. A negative number is stored as its two's complement: -1
    // becomes 0xFFFFFFFF.
    if (negative ? v > 2147483648ull : v > 4294967295ull) return 0;
    *out = negative ? (unsigned int)(0 - v) : (unsigned int)v;
    return 1;
}

int ParseMs(const std::string& t, int* out) {
    unsigned int v;
    // The result has to fit an int, so the largest time is 2147483647. Hex is accepted as well; a
    // minus sign is not.
    if (!ParseWord(t, &v, 0) || v > 0x7FFFFFFFu) return 0;
    *out = (int)v;
    return 1;
}

// One word of an int or a key: a number or "*".
int ParseWordOrAny(const std::string& t, unsigned int* out, int* any) {
    // The word is set to 0 beside the flag, so it holds a defined value even when it matches
    // anything.
    if (t == "*") {
        *any = 1;
        *out = 0;
        return 1;
    }
    *any = 0;
    return ParseWord(t, out, 1);
}
} // namespace

int Scenario::Fail(int lineNo, const std::string& what) {
    // Parse stores the name before it reads the first line, because the message begins with it.
    // The lines are emptied by Parse, not here.
    error = name + ":" + std::to_string(lineNo) + ": " + what;
    return 0;
}

int Scenario::LoadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    // A folder opens but reads as nothing: it would pass as an empty scenario.
    struct stat st;
    if (!in || (stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode))) {
        // Drops the lines and takes the new name, so that nothing of an earlier scenario outlives
        // a failed load.
        lines.clear();
        name = path;
        error = path + ": cannot read the scenario file";
        return 0;
    }
    std::string text;
    char buf[65536];
    while (in.read(buf, sizeof buf) || in.gcount() > 0) {
        text.append(buf, (size_t)in.gcount());
        if (text.size() > (size_t)kMaxFileBytes) {
            lines.clear();
            name = path;
            error = path + ": the scenario file is larger than 4 MiB";
            return 0;
        }
    }
    return Parse(text, path);
}

int Scenario::Parse(const std::string& text, const std::string& name) {
    this->name = name;
    error.clear();
    lines.clear();
    size_t at = 0;
    int lineNo = 0;
    // With <= the text after the last newline is parsed too, even when it is empty. "close\n" has
    // size 6: the first pass ends at 5, the second parses an empty line at 6, and at = 7 ends the
    // loop. Empty text is thus a valid scenario without lines.
    while (at <= text.size()) {
        size_t end = text.find('\n', at);
        if (end == std::string::npos) end = text.size();
        ++lineNo;
        if (!ParseLine(text.substr(at, end - at), lineNo)) {
            lines.clear();
            return 0;
        }
        at = end + 1;
    }
    return 1;
}

namespace {
// Splits a line into tokens at blanks; a double-quoted part (with backslash escapes) may hold blanks and #.
// A # at the start of a token begins a comment. 0 for an unterminated quote.
int Tokenize(const std::string& line, std::vector<std::string>* tokens) {
    size_t i = 0, n = line.size();
    while (i < n) {
        while (i < n && IsSpace(line[i]))
            ++i;
        // This test is made only where a token starts, so the # in s:a#b is plain text.
        if (i == n || line[i] == '#') break;
        std::string t;
        while (i < n && !IsSpace(line[i])) {
            if (line[i] == '"') {
                // The quotes stay in the token because the later steps need them: s:* matches any
                // string, while s:"*" is the text of one star.
                t += line[i++];
                int closed = 0;
                while (i < n) {
                    char c = line[i++];
                    t += c;
                    // The escaped character is copied along with its backslash, so \" does not end
                    // the quoted part. Decoding is left to ParseStringValue.
                    if (c == '\\' && i < n) {
                        t += line[i++];
                    } else if (c == '"') {
                        closed = 1;
                        break;
                    }
                }
                if (!closed) return 0;
            } else {
                t += line[i++];
            }
        }
        tokens->push_back(t);
    }
    return 1;
}

// The text of s:"..." with its escapes, or a bare s:TEXT. Sets *why on failure.
int ParseStringValue(const std::string& v, std::u16string* out, std::string* why) {
    // An empty value is accepted here too, so s: alone means the empty string. Backslashes in a
    // bare value are ordinary characters.
    if (v.empty() || v[0] != '"') {
        if (v.find('"') != std::string::npos) {
            *why = "a quote inside an unquoted string";
            return 0;
        }
        if (!PeerText::Utf8ToUtf16(v, out)) {
            *why = "the string is not valid UTF-8";
            return 0;
        }
        return 1;
    }
    if (v.size() < 2 || v.back() != '"') {
        *why = "text after the closing quote";
        return 0;
    }
    std::string body = v.substr(1, v.size() - 2);
    out->clear();
    std::string run; // plain UTF-8 between escapes
    // Converts the plain text gathered since the last escape. Cutting at a backslash cannot split
    // a character, since the bytes of a multi-byte UTF-8 sequence are all 0x80 or above.
    auto flush = [&]() {
        std::u16string part;
        if (!PeerText::Utf8ToUtf16(run, &part)) return 0;
        *out += part;
        run.clear();
        return 1;
    };
    for (size_t i = 0; i < body.size(); ++i) {
        char c = body[i];
        // Tokenize lets several quoted parts run together in one token, such as s:"a"b"c"; the
        // bare quote after a is caught here.
        if (c == '"') {
            *why = "text after the closing quote";
            return 0;
        }
        if (c != '\\') {
            run += c;
            continue;
        }
        if (!flush()) {
            *why = "the string is not valid UTF-8";
            return 0;
        }
        if (++i == body.size()) {
            *why = "a backslash at the end of the string";
            return 0;
        }
        char e = body[i];
        if (e == '"' || e == '\\') {
            out->push_back((char16_t)e);
        } else if (e == 'n') {
            out->push_back(u'\n');
        } else if (e == 't') {
            out->push_back(u'\t');
        } else if (e == 'r') {
            out->push_back(u'\r');
        } else if (e == '0') {
            out->push_back(u'\0');
        } else if (e == 'u') {
            unsigned int u = 0;
            for (int k = 0; k < 4; ++k) {
                // The bound is tested before i moves on, so an escape cut short by the end of the
                // string fails instead of reading past it.
                int d = i + 1 < body.size() ? HexValue(body[++i]) : -1;
                if (d < 0) {
                    *why = "\\u needs four hex digits";
                    return 0;
                }
                u = u << 4 | (unsigned int)d;
            }
            // The unit is stored as written, so an escape can also give half of a surrogate pair,
            // which UTF-8 text cannot.
            out->push_back((char16_t)u);
        } else {
            *why = std::string("unknown escape \\") + e;
            return 0;
        }
    }
    // Text after the last escape, or the whole string when it has none, is still waiting in run.
    if (!flush()) {
        *why = "the string is not valid UTF-8";
        return 0;
    }
    return 1;
}

// Sets only the members that the field's type needs, so f must be newly made; ParseLine makes one
// for each token. On failure *why holds the reason without the line number, which Fail adds.
int ParseField(const std::string& t, ScenarioField* f, std::string* why) {
    if (t == "*") {
        f->type = ScenarioField::kAnyWord;
        f->anyWord[0] = 1;
        return 1;
    }
    if (t == "...") {
        f->type = ScenarioField::kRest;
        return 1;
    }
    size_t colon = t.find(':');
    std::string kind = colon == std::string::npos ? t : t.substr(0, colon);
    std::string value = colon == std::string::npos ? "" : t.substr(colon + 1);
    if (colon == std::string::npos ||
        (kind != "i" && kind != "s" && kind != "k" && kind != "k0" && kind != "x")) {
        *why = "unknown field '" + t + "' (fields are i:, s:, k:, k0:, x:, * and ...)";
        return 0;
    }
    if (kind == "i") {
        f->type = ScenarioField::kInt;
        if (!ParseWordOrAny(value, &f->words[0], &f->anyWord[0])) {
            *why = "bad int '" + t + "'";
            return 0;
        }
        return 1;
    }
    if (kind == "s") {
        f->type = ScenarioField::kString;
        if (value == "*") {
            f->anyString = 1;
            return 1;
        }
        if (!ParseStringValue(value, &f->text, why)) {
            *why = "bad string '" + t + "': " + *why;
            return 0;
        }
        return 1;
    }
    // The words are stored in the order written, so words[0] is WORD1 for k: and WORD0 for k0:,
    // and only the type tells the two apart. Each half may be a wildcard of its own: k:*,5 sets
    // anyWord to 1 and 0 and words to 0 and 5.
    if (kind == "k" || kind == "k0") {
        f->type = kind == "k" ? ScenarioField::kKey : ScenarioField::kKey0;
        if (value == "*") {
            f->anyWord[0] = f->anyWord[1] = 1;
            return 1;
        }
        size_t comma = value.find(',');
        if (comma == std::string::npos ||
            !ParseWordOrAny(value.substr(0, comma), &f->words[0], &f->anyWord[0]) ||
            !ParseWordOrAny(value.substr(comma + 1), &f->words[1], &f->anyWord[1])) {
            *why = "bad key '" + t + "' (" + (kind == "k" ? "k:WORD1,WORD0" : "k0:WORD0,WORD1") + ")";
            return 0;
        }
        return 1;
    }
    f->type = ScenarioField::kRaw;
    // Two digits make one byte, so x:0aff gives 0A FF; an odd count would leave half a byte.
    if (value.empty() || value.size() % 2) {
        *why = "bad hex '" + t + "' (an even number of hex digits)";
        return 0;
    }
    for (size_t i = 0; i < value.size(); i += 2) {
        int hi = HexValue(value[i]), lo = HexValue(value[i + 1]);
        if (hi < 0 || lo < 0) {
            *why = "bad hex '" + t + "'";
            return 0;
        }
        f->bytes.push_back((unsigned char)(hi << 4 | lo));
    }
    return 1;
}

// A wildcard inside an int, a string or a key shows only in its flags, so testing the type alone
// would miss i:* or k:*,5.
int HasWildcard(const ScenarioField& f) {
    return f.type == ScenarioField::kAnyWord || f.type == ScenarioField::kRest || f.anyString ||
           f.anyWord[0] || f.anyWord[1];
}
} // namespace

int Scenario::ParseLine(const std::string& line, int lineNo) {
    std::vector<std::string> tokens;
    if (!Tokenize(line, &tokens)) return Fail(lineNo, "unterminated string");
    // Blank lines and comments are valid and add nothing, but Parse has counted them, so line
    // numbers in errors match the file.
    if (tokens.empty()) return 1;
    const std::string& command = tokens[0];
    ScenarioLine out;
    out.lineNo = lineNo;

    if (command == "expect" || command == "send") {
        out.kind = command == "expect" ? ScenarioLine::kExpect : ScenarioLine::kSend;
        if (tokens.size() < 2) return Fail(lineNo, command + " needs a message code");
        if (!ParseWord(tokens[1], &out.code, 0)) return Fail(lineNo, "bad message code '" + tokens[1] + "'");
        for (size_t i = 2; i < tokens.size(); ++i) {
            ScenarioField f;
            std::string why;
            if (!ParseField(tokens[i], &f, &why)) return Fail(lineNo, why);
            // A wildcard describes what may arrive; a message to be sent needs a definite value in
            // each field.
            if (out.kind == ScenarioLine::kSend && HasWildcard(f))
                return Fail(lineNo, "'" + tokens[i] + "': a send line cannot hold wildcards");
            if (f.type == ScenarioField::kRest && i + 1 != tokens.size())
                return Fail(lineNo, "'...' must be the last field");
            out.fields.push_back(f);
        }
        // The connection refuses a larger message with only a trace line; the scenario would go on as if
        // sent.
        std::vector<unsigned char> payload;
        if (out.kind == ScenarioLine::kSend && ScenarioCodec::Encode(out.fields, &payload) &&
            payload.size() > (size_t)kMaxPayload)
            return Fail(lineNo, "the message is " + std::to_string(payload.size()) +
                                    " bytes; a message holds at most 65536");
    } else if (command == "wait-ms" || command == "expect-none" || command == "timeout") {
        out.kind = command == "wait-ms"       ? ScenarioLine::kWait
                   : command == "expect-none" ? ScenarioLine::kExpectNone
                                              : ScenarioLine::kTimeout;
        // The three commands share the ms member, and only kind tells how it is meant.
        if (tokens.size() != 2 || !ParseMs(tokens[1], &out.ms))
            return Fail(lineNo, command + " needs one number of milliseconds");
    } else if (command == "close") {
        out.kind = ScenarioLine::kClose;
        if (tokens.size() != 1) return Fail(lineNo, "close takes nothing more");
    } else {
        return Fail(lineNo, "unknown command '" + command +
                                "' (commands are expect, send, wait-ms, expect-none, timeout, close)");
    }
    // Reached only when the entire line has passed its checks, so lines holds no half-filled entry
    // and keeps the order of the file.
    lines.push_back(out);
    return 1;
}
