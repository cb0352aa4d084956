// The runner's command line: words split at zero bytes. Whatever the words, Parse either refuses with a
// message or leaves options the runner can use as they are.
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "fuzzcheck.h"
#include "hostoptions.h"

using fuzz::Check;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > 16 * 1024) return 0;
    std::vector<std::string> words{"tovhost"};
    std::string word;
    for (size_t i = 0; i < size; ++i) {
        if (data[i] == 0) {
            words.push_back(word);
            word.clear();
        } else {
            word += (char)data[i];
        }
    }
    if (!word.empty()) words.push_back(word);
    std::vector<const char*> argv;
    for (const std::string& w : words)
        argv.push_back(w.c_str());

    HostOptions o;
    if (!o.Parse((int)argv.size(), argv.data())) {
        Check(!o.Error().empty());
        return 0;
    }
    if (o.wantHelp) return 0;
    Check(o.frameMs >= 1 && o.frameMs <= 60000);
    Check(o.connectPort >= 0 && o.connectPort <= 65535);
    Check(o.connectPort == 0 || (o.scenario.empty() && !o.connectHost.empty()));
    Check(o.frameLimit >= -1 && o.shotEvery >= 0);
    for (int f : o.shotAt)
        Check(f >= 0);
    Check(!o.shotsDir.empty() || (o.shotEvery == 0 && o.shotAt.empty()));
    for (const std::string& k : o.friends)
        Check(!k.empty());
    return 0;
}
