#pragma once
#include <string>
#include <vector>

// The runner's command line. Later options override earlier ones, so a wrapper's defaults can be
// overridden by appending.
class HostOptions {
public:
    HostOptions();

    // 1 when the line is good; 0 with Error() when it is not. --help sets wantHelp and stops.
    int Parse(int argc, const char* const* argv);
    const std::string& Error() const { return error; }
    static const char* Usage();

    std::string dataDir;    // empty: the built game folder
    std::string saveDir;    // empty: a fresh folder that is removed at the end
    std::string modulePath; // empty: the built module
    int userWord0, userWord1;
    std::string name;      // UTF-8
    std::string serverUrl; // launch-block item 7 when hasServerUrl
    int hasServerUrl;
    std::string scenario; // the in-process peer
    std::string connectHost;
    int connectPort; // 0: no TCP connection
    int frameMs;
    int pace;
    int frameLimit; // -1: none
    std::string keysFile;
    std::string shotsDir;
    int shotEvery; // 0: none
    std::vector<int> shotAt;
    std::string sheetFile; // a contact sheet of the screenshots written
    std::string logFile;
    std::vector<std::string> friends; // the store's key texts, "word1-word0" as the module writes them
    int noPoc, noAudio, noLaunchBlock;
    int window;      // 1: an SDL window on the real clock
    int windowScale; // whole pixels per canvas pixel
    int builtinDemo; // neither --scenario nor --connect: the demo scenario with its key script
    int wantHelp;

private:
    int Fail(const std::string& what);
    std::string error;
};
