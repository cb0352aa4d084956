// tovhost: the headless host runner. It loads the module and drives it frame by frame on a virtual clock.
#include <cstdio>

#include "hostoptions.h"
#include "hostrunner.h"

int main(int argc, char** argv) {
    HostOptions options;
    if (!options.Parse(argc, argv)) {
        std::fprintf(stderr, "tovhost: %s\n(tovhost --help lists the options)\n", options.Error().c_str());
        return HostRunner::kExitSetup;
    }
    if (options.wantHelp) {
        std::fputs(HostOptions::Usage(), stdout);
        return HostRunner::kExitOk;
    }
    HostRunner runner;
    return runner.Run(options);
}
