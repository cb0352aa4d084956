#pragma once
#include <memory>
#include <string>

#include "hostoptions.h"
#include "hostwindow.h"
#include "keyscript.h"
#include "launchblock.h"
#include "trafficlog.h"

class HostEngine;
class QueuedConnection;
class ScenarioPeer;
class SceneBase;

// One session of the host: it loads the module, builds the launch block and the services, drives the frames
// headless or in a window and takes everything down again.
class HostRunner {
public:
    // 128 + the signal for SIGINT and SIGTERM, as shells report them.
    enum { kExitOk = 0, kExitFailed = 1, kExitSetup = 2, kExitLost = 3, kExitInterrupt = 130, kExitTerm = 143 };
    // Frames a headless run goes on once the connection is gone, so the last screens show the loss.
    enum { kLostGraceMs = 2000 };

    HostRunner();
    ~HostRunner();
    HostRunner(const HostRunner&) = delete;
    HostRunner& operator=(const HostRunner&) = delete;

    // The whole session; the result is the process's exit status.
    int Run(const HostOptions& options);

private:
    int Setup();
    int PrepareFolders();
    int PrepareConnection();
    int LoadModule();
    int RunFrames();
    void Teardown();
    int WantShot(int frame) const;
    void WriteSheet();
    void TakeShot(int frame);
    int SetupFailed(const std::string& why);
    int CheckGameFolder();
    int ConnectionGone() const;
    void Summary(int frames, int status) const;
    void OnTraceLine(const std::string& line);

    static int ReadClock(void* context);
    static void OnTrace(void* context, const char* utf8);

    HostOptions opt;
    std::unique_ptr<HostEngine> engine;
    std::unique_ptr<LaunchBlock> block;
    std::unique_ptr<ScenarioPeer> peer;
    KeyScript keys;
    TrafficLog log;
    HostWindow window;
    std::string traceLine; // the module's trace until its line ends
    std::string scene;     // the module's current scene, as its trace names it
    int frame;
    int moduleEnded;  // the module said it was done (so it saved its settings)
    int stoppedEarly; // the window was closed
    std::vector<std::string> shots; // written, in order
    QueuedConnection* connection; // the host's own reference
    unsigned int connectionHandle;
    int blockGiven; // the block's reference to the connection went to the module
    void* module;
    SceneBase* app;
    int clockMs;
    std::string tempDir;
    std::string dataDir;
    std::string saveDir;
    std::string modulePath;
    std::string systemIni;
};
