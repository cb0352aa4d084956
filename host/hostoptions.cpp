/*
 * Turns the command line into the fields of HostOptions and refuses lines that are malformed or
 * contradict themselves. Parse walks the words once, storing values as it goes, and the small
 * helpers above it check numbers, lists and keys before anything is stored as an int. Checks that
 * involve several options wait until the walk is over, so the order of the words does not matter
 * to them. A failure leaves through Fail, which keeps the message for Error; fields set before
 * that point keep their new values.
 */
#include "hostoptions.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>

namespace {
// Accepts a decimal number only if the whole text is used up and it lies in lo to hi. The longest
// 64-bit value, -9223372036854775808, has 20 characters, so longer text is refused at once.
// Overflow shows in errno, which strtoll never clears, hence the reset before the call. On failure
// *out is left alone.
int ToLong(const std::string& s, long long lo, long long hi, long long* out) {
    if (s.empty() || s.size() > 20) return 0;
    char* end = nullptr;
    errno = 0;
    long long v = std::strtoll(s.c_str(), &end, 10);
    if (errno || *end || v < lo || v > hi) return 0;
    *out = v;
    return 1;
}

// Empty pieces are kept: "5,,9" gives "5", "" and "9", and an empty text gives one empty piece.
// The number parsers refuse empty text, so a stray or trailing separator in a list becomes an
// error and is not skipped.
std::vector<std::string> Split(const std::string& s, char sep) {
    std::vector<std::string> parts;
    size_t start = 0;
    for (;;) {
        size_t comma = s.find(sep, start);
        parts.push_back(s.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    return parts;
}

// A key word is an int32 written signed or as its unsigned value.
int ToWord(const std::string& s, int* out) {
    // The range spans both spellings, so -1 and 4294967295 both end up as the word -1, while
    // 4294967296 is refused.
    long long v;
    if (!ToLong(s, INT_MIN, 0xFFFFFFFFLL, &v)) return 0;
    *out = (int)(unsigned int)(v & 0xFFFFFFFFLL);
    return 1;
}

// A user key as every option writes it: word0, then word1.
int ToKey(const std::string& s, int* word0, int* word1) {
    // Exactly two pieces are needed. word0 may already be written when word1 turns out bad, so
    // callers must not use either after a 0.
    std::vector<std::string> w = Split(s, ',');
    return w.size() == 2 && ToWord(w[0], word0) && ToWord(w[1], word1);
}
} // namespace

// frameLimit starts at -1 because 0 is a limit that can be asked for. shotEvery starts at 0, which
// lets Parse tell later whether a series still has to be chosen.
HostOptions::HostOptions()
    : userWord0(0), userWord1(0), hasServerUrl(0), connectPort(0), frameMs(20), pace(0), frameLimit(-1),
      shotEvery(0), noPoc(0), noAudio(0), noLaunchBlock(0), window(0), windowScale(2), builtinDemo(0),
      wantHelp(0) {}

const char* HostOptions::Usage() {
    return "usage: tovhost [options]\n"
           "  --data DIR            game folder (default: the built one)\n"
           "  --save DIR            save folder (default: a temporary one, removed at the end)\n"
           "  --user W0,W1          own user key in the launch block\n"
           "  --name TEXT           own user name in the launch block\n"
           "  --server-url URL      server address in the launch block (default: none given)\n"
           "  --scenario FILE       play a scenario with the in-process peer\n"
           "  --connect HOST:PORT   connect to a server over TCP\n"
           "                        (neither: the built-in demo scenario and its key script)\n"
           "  --window [SCALE]      show the frames in a window, SCALE 1 to 8 (default 2), on the real clock\n"
           "  --frame-ms N          milliseconds per frame (default 20)\n"
           "  --pace                headless on the real clock; frames take their real time\n"
           "  --frames N            stop after N frames\n"
           "  --keys FILE           input script\n"
           "  --shots DIR           write PNG screenshots into DIR\n"
           "  --shot-every N        a screenshot every N frames, N from 1 (default with --shots: 10)\n"
           "  --shot-at F1,F2,...   screenshots at these frames\n"
           "  --sheet FILE          a contact sheet of 24 evenly spaced screenshots as a PNG\n"
           "  --log FILE            one line per message sent or received\n"
           "  --friends W0,W1;...   user keys in the friends store, each written as --user writes it\n"
           "  --no-poc              no push-to-talk service\n"
           "  --no-audio            no audio device\n"
           "  --no-launch-block     the host gives no launch block\n"
           "  --module PATH         the module library (default: the built one)\n"
           "  --help                this text\n";
}

// Returns 0 so that Parse can store the message and leave in one statement.
int HostOptions::Fail(const std::string& what) {
    error = what;
    return 0;
}

// Does not put the fields back to their defaults, so it expects a freshly constructed object. The
// help option returns 1 on the spot: words after it are not read and the checks at the end are
// skipped, so a caller has to look at wantHelp before using the rest.
int HostOptions::Parse(int argc, const char* const* argv) {
    error.clear();
    // Separates a given interval from the default one, which is filled in at the end if neither an
    // interval nor single frames were chosen.
    int shotEveryGiven = 0;
    // The options that only switch something on.
    struct Flag {
        const char* name;
        int* on;
    };
    // The table points straight at the members, so a new switch needs just a row here and a field.
    // A switch can be turned on but not off again by a later word.
    const Flag flags[] = {
        {"--pace", &pace}, {"--no-poc", &noPoc}, {"--no-audio", &noAudio}, {"--no-launch-block", &noLaunchBlock}};
    for (int i = 1; i < argc; ++i) {
        std::string opt = argv[i] ? argv[i] : "";
        // Flags first; every other option takes the next word.
        if (opt == "--help" || opt == "-h") {
            wantHelp = 1;
            return 1;
        }
        int* flag = nullptr;
        for (const Flag& f : flags)
            if (opt == f.name) flag = f.on;
        if (flag) {
            *flag = 1;
            continue;
        }
        // The next word counts as the scale unless it starts with a dash: "--window 3 --pace"
        // reads 3, "--window --pace" keeps the scale as it was, and "--window abc" is an error.
        if (opt == "--window") {
            window = 1;
            // The scale is optional: a following word that is not an option.
            if (i + 1 < argc && argv[i + 1] && argv[i + 1][0] != '-') {
                long long n;
                if (!ToLong(argv[++i], 1, 8, &n)) return Fail("--window takes a scale from 1 to 8");
                windowScale = (int)n;
            }
            continue;
        }
        static const char* const kWithValue[] = {"--data",       "--save",     "--user",    "--name",
                                                 "--server-url", "--scenario", "--connect", "--frame-ms",
                                                 "--frames",     "--keys",     "--shots",   "--shot-every",
                                                 "--shot-at",    "--log",      "--friends", "--module",
                                                 "--sheet"};
        int known = 0;
        for (const char* k : kWithValue)
            known |= opt == k;
        if (!known) return Fail("unknown option " + opt);
        if (i + 1 >= argc || !argv[i + 1]) return Fail(opt + " needs a value");
        // The value is taken even if it starts with a dash, which a key such as -1,7 needs. It
        // also means that "--data --pace" names a folder called --pace.
        std::string v = argv[++i];
        long long n;
        if (opt == "--data") {
            dataDir = v;
        } else if (opt == "--save") {
            saveDir = v;
        } else if (opt == "--module") {
            modulePath = v;
        } else if (opt == "--name") {
            name = v;
        } else if (opt == "--server-url") {
            serverUrl = v;
            hasServerUrl = 1;
        } else if (opt == "--user") {
            if (!ToKey(v, &userWord0, &userWord1)) return Fail("--user takes a key W0,W1 of two 32-bit numbers");
        } else if (opt == "--scenario") {
            if (v.empty()) return Fail("--scenario needs a file");
            scenario = v;
        } else if (opt == "--connect") {
            // Splitting at the last colon leaves the colons of an IPv6 address in the host:
            // "[::1]:4000" gives "[::1]" and 4000, and the brackets are then taken off. A colon in
            // first place would mean an empty host.
            size_t colon = v.rfind(':');
            if (colon == std::string::npos || colon == 0 || !ToLong(v.substr(colon + 1), 1, 65535, &n))
                return Fail("--connect takes HOST:PORT");
            connectHost = v.substr(0, colon);
            if (connectHost.size() > 2 && connectHost.front() == '[' && connectHost.back() == ']')
                connectHost = connectHost.substr(1, connectHost.size() - 2); // [::1]:port
            connectPort = (int)n;
        } else if (opt == "--frame-ms") {
            if (!ToLong(v, 1, 60000, &n)) return Fail("--frame-ms takes 1 to 60000");
            frameMs = (int)n;
        } else if (opt == "--frames") {
            if (!ToLong(v, 0, INT_MAX, &n)) return Fail("--frames takes a number from 0");
            frameLimit = (int)n;
        } else if (opt == "--keys") {
            keysFile = v;
        } else if (opt == "--shots") {
            shotsDir = v;
        } else if (opt == "--shot-every") {
            if (!ToLong(v, 1, INT_MAX, &n)) return Fail("--shot-every takes a number from 1");
            shotEvery = (int)n;
            shotEveryGiven = 1;
        } else if (opt == "--shot-at") {
            // Clearing first makes a repeated option replace the earlier list, not add to it.
            shotAt.clear();
            for (const std::string& f : Split(v, ',')) {
                if (!ToLong(f, 0, INT_MAX, &n)) return Fail("--shot-at takes frame numbers F1,F2,...");
                shotAt.push_back((int)n);
            }
        } else if (opt == "--sheet") {
            if (v.empty()) return Fail("--sheet needs a file");
            sheetFile = v;
        } else if (opt == "--log") {
            logFile = v;
        } else if (opt == "--friends") {
            friends.clear();
            for (const std::string& k : Split(v, ';')) {
                int w0, w1;
                if (!ToKey(k, &w0, &w1))
                    return Fail("--friends takes keys W0,W1;W0,W1;... (each as --user writes it), not '" + k + "'");
                // The order is turned round and the words are written unsigned: "1001,7" is stored
                // as "7-1001", and "-1,7" as "7-4294967295".
                friends.push_back(std::to_string((unsigned int)w1) + "-" + std::to_string((unsigned int)w0));
            }
        }
    }
    // These two do not override each other as repeated options do; giving both is an error
    // whichever comes last.
    if (!scenario.empty() && connectPort)
        return Fail("--scenario and --connect both name the server: give one of them");
    if (noLaunchBlock && (!scenario.empty() || connectPort))
        return Fail("--no-launch-block gives the module no connection, so --scenario and --connect mean nothing");
    if (window && pace) return Fail("--pace means nothing with --window: a window always runs on the real clock");
    // Worked out after the conflict checks, from the final values, so it holds for the line as a
    // whole.
    builtinDemo = scenario.empty() && !connectPort && !noLaunchBlock;
    // Frames chosen for screenshots with nowhere to write them would quietly give none.
    if (shotsDir.empty() && (shotEvery > 0 || !shotAt.empty() || !sheetFile.empty()))
        return Fail("--shot-every, --shot-at and --sheet need --shots DIR");
    // Screenshots without a choice of frames: a steady series.
    if (!shotsDir.empty() && !shotEveryGiven && shotAt.empty()) shotEvery = 10;
    return 1;
}
