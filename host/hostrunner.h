#pragma once
#include <memory>
#include <string>

#include "hostoptions.h"
#include "keyscript.h"
#include "trafficlog.h"

class ByteStream;
class HostEngine;
class QueuedConnection;
class ScenarioPeer;
class SceneBase;

// One session of the headless host: it loads the module, builds the launch block and the services, drives
// the frames and takes everything down again.
class HostRunner {
public:
    enum { kExitOk = 0, kExitFailed = 1, kExitSetup = 2 };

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
    void TakeShot(int frame);
    int SetupFailed(const std::string& why);

    static int ReadClock(void* context);

    HostOptions opt;
    std::unique_ptr<HostEngine> engine;
    std::unique_ptr<ByteStream> block;
    std::unique_ptr<ScenarioPeer> peer;
    KeyScript keys;
    TrafficLog log;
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
