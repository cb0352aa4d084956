/*
 * Plays one session of the module from start to finish and turns its outcome into an exit status.
 * Run calls Setup, which builds the engine, the folders, the connection with its launch block and
 * finally the module, each step relying on the ones before. RunFrames then drives the module frame
 * by frame until it ends, a limit or signal stops it, or the connection or scripted peer fails.
 * Teardown follows whether or not Setup succeeded, so a half-built session is undone by the same
 * code. Trace text comes back through OnTrace and also tells the frame loop which scene is
 * showing.
 */
#include "hostrunner.h"

#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <dlfcn.h>
#include <ftw.h>
#include <sys/stat.h>
#include <unistd.h>

#include "contactsheet.h"
#include "hostengine.h"
#include "loopbackconnection.h"
#include "scenariopeer.h"
#include "scenebase.h"
#include "tcpconnection.h"
#include "tovhandles.h"
#include "tovdebug.h"
#include "tovinifile.h"
#include "tovosutil.h"
#include "tovpng.h"

#ifndef TOVHOST_GAME_DIR
// An empty fallback makes PrepareFolders report that there is no game folder, unless one lies
// beside the runner or --data is given.
#define TOVHOST_GAME_DIR ""
#endif
#ifndef TOVHOST_MODULE_PATH
#define TOVHOST_MODULE_PATH ""
#endif
#ifndef TOVHOST_DEMO_DIR
// This fallback is relative, so the demo is then looked for from the working directory.
#define TOVHOST_DEMO_DIR "data/scenarios"
#endif

namespace {
// The signature the module's exported factory must have, since dlsym gives an untyped address and
// nothing checks the cast.
typedef SceneBase* (*CreateAppFn)();

// The files every session opens from the game folder: the logo, the lobby and their font and sounds.
const char* const kGameFiles[] = {"Game.ini",  "BG_LogoUI.IMG", "Font_8.BFT",    "LobbyUI.UWP",
                                  "Lobby.ini", "Lobby_KWL.RPK", "LSounds.SNL"};

// Set by SIGINT and SIGTERM; the frame loop ends at the next frame and takes everything down as usual.
volatile std::sig_atomic_t gSignal = 0;

// Does no more than store the number, because little else is allowed inside a signal handler. The
// messages and the cleanup are left to the frame loop and Run.
extern "C" void OnStopSignal(int sig) {
    gSignal = sig;
}

int IsDir(const std::string& path) {
    struct stat st;
    return !path.empty() && stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

int IsFile(const std::string& path) {
    struct stat st;
    return !path.empty() && stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// readlink adds no terminating zero, so one byte of the buffer is held back for it. An empty
// result tells BuiltPath to use the built-in path.
std::string ExeDir() {
    char buf[PATH_MAX];
    ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
    if (n <= 0) return std::string();
    buf[n] = 0;
    char* slash = std::strrchr(buf, '/');
    if (!slash) return std::string();
    *slash = 0;
    return buf;
}

// realpath needs the path to exist, so callers check or create the folder first. If it still
// fails, the path is passed on as it was given.
std::string Absolute(const std::string& path) {
    char buf[PATH_MAX];
    return realpath(path.c_str(), buf) ? std::string(buf) : path;
}

// Makes the folders from the top down: "a/b" tries "a", then "a/b". A leading slash gives an empty
// part, which is skipped. EEXIST is accepted although a plain file may bear the name, so the
// closing IsDir decides.
int MakeDirs(const std::string& path) {
    if (path.empty()) return 0;
    std::string part;
    for (size_t i = 0; i <= path.size(); ++i) {
        if (i == path.size() || path[i] == '/') {
            if (!part.empty() && mkdir(part.c_str(), 0755) != 0 && errno != EEXIST) return 0;
        }
        if (i < path.size()) part += path[i];
    }
    return IsDir(path);
}

// remove deletes files and empty folders alike, which suits a walk that visits contents before
// their folder. A nonzero result ends the walk.
int RemoveEntry(const char* path, const struct stat*, int, struct FTW*) {
    return std::remove(path);
}

// What the build puts next to the runner first (a moved build tree still works), then where it was built.
std::string BuiltPath(const char* besideExe, const char* built, int dir) {
    // The path beside the runner is tested before it is chosen, but the built one is returned
    // untested; the caller finds out when it uses it.
    std::string exe = ExeDir();
    if (!exe.empty()) {
        std::string p = exe + besideExe;
        if (dir ? IsDir(p) : IsFile(p)) return p;
    }
    return built;
}

// Waits for a point in time, not for a length of time, so small delays do not add up and a late
// frame returns at once to catch up. The nanoseconds may need a carry: a start of 0.99 s plus 1020
// ms gives 1 s and 1010000000 ns, which becomes 2 s and 10000000 ns.
void SleepUntil(const timespec& start, long long ms) {
    timespec t = start;
    t.tv_sec += (time_t)(ms / 1000);
    t.tv_nsec += (long)(ms % 1000) * 1000000L;
    if (t.tv_nsec >= 1000000000L) {
        t.tv_sec += 1;
        t.tv_nsec -= 1000000000L;
    }
    // Other signals resume the same wait; a stop signal breaks it off.
    while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &t, nullptr) == EINTR && !gSignal) {
    }
}
} // namespace

HostRunner::HostRunner()
    : frame(0), moduleEnded(0), stoppedEarly(0), connection(nullptr), connectionHandle(0), blockGiven(0), module(nullptr),
      app(nullptr), clockMs(0) {}

// Run has normally torn everything down already. Teardown clears the pointers it has released, so
// this second pass does not release them again.
HostRunner::~HostRunner() {
    Teardown();
}

// The context is clockMs, which moves only between frames. Without a real clock the module
// therefore sees the same time throughout a frame, however long that frame takes to compute.
int HostRunner::ReadClock(void* context) {
    return *static_cast<int*>(context);
}

int HostRunner::SetupFailed(const std::string& why) {
    std::fprintf(stderr, "tovhost: %s\n", why.c_str());
    return 0;
}

int HostRunner::Run(const HostOptions& options) {
    // Works on a copy, so the demo's files and user filled in below do not change the caller's
    // options.
    opt = options;
    frame = 0;
    moduleEnded = 0;
    stoppedEarly = 0;
    scene.clear();
    shots.clear();
    if (opt.builtinDemo) {
        opt.scenario = std::string(TOVHOST_DEMO_DIR) + "/demo.scn";
        std::string with;
        if (opt.keysFile.empty()) {
            opt.keysFile = std::string(TOVHOST_DEMO_DIR) + "/demo.keys";
            with = " and its key script demo.keys";
        }
        // The demo user steps in only if neither key nor name was given. With just --name Bob the
        // key stays 0,0 and the name stays Bob.
        if (!opt.userWord0 && !opt.userWord1 && opt.name.empty()) {
            opt.userWord0 = 1001; // the demo's own user, Ann
            opt.userWord1 = 7;
            opt.name = "Ann";
        }
        std::fprintf(stderr, "tovhost: neither --scenario nor --connect: the built-in demo, %s%s\n",
                     opt.scenario.c_str(), with.c_str());
    }

    // Clears a signal left from an earlier run, which would otherwise stop this one at frame 0.
    gSignal = 0;
    struct sigaction stop, oldInt, oldTerm;
    std::memset(&stop, 0, sizeof stop);
    stop.sa_handler = OnStopSignal;
    sigemptyset(&stop.sa_mask);
    sigaction(SIGINT, &stop, &oldInt);
    sigaction(SIGTERM, &stop, &oldTerm);
    // Set before Setup and removed after Teardown, so lines traced while things are built or taken
    // down are printed too.
    TOVDebug::SetSink(&HostRunner::OnTrace, this);

    int status = Setup() ? RunFrames() : kExitSetup;
    const int frames = frame;
    Teardown();
    // Works from the picture files already written, so it does not need the engine that Teardown
    // has just destroyed.
    WriteSheet();

    TOVDebug::SetSink(nullptr, nullptr);
    // A last line without a newline would still be waiting in the buffer.
    if (!traceLine.empty()) OnTraceLine(traceLine);
    traceLine.clear();
    if (status != kExitSetup) Summary(frames, status);
    sigaction(SIGINT, &oldInt, nullptr);
    sigaction(SIGTERM, &oldTerm, nullptr);
    return status;
}

// Text may arrive in pieces, so it is gathered until a newline: "scene lo" followed by "bby\n" is
// handled as the one line "scene lobby". Carriage returns are dropped.
void HostRunner::OnTrace(void* context, const char* utf8) {
    HostRunner* self = static_cast<HostRunner*>(context);
    for (const char* p = utf8; *p; ++p) {
        if (*p == '\n') {
            self->OnTraceLine(self->traceLine);
            self->traceLine.clear();
        } else if (*p != '\r') {
            self->traceLine += *p;
        }
    }
}

void HostRunner::OnTraceLine(const std::string& line) {
    // sizeof counts the terminating zero, hence the - 1 where these lengths are used. The size
    // test further down also keeps the subtraction from the line's length from wrapping round.
    static const char kScene[] = "scene ";
    static const char kNoSave[] = "/Q72Cobalt/GameSave.cfg: missing";
    if (line.compare(0, sizeof kScene - 1, kScene) == 0) {
        // RunFrames compares this text with "lobby" and "table" to decide whether a lost
        // connection may end the run, so the wording of scene lines matters beyond the printout.
        scene = line.substr(sizeof kScene - 1);
        std::fprintf(stderr, "frame %d %s\n", frame, scene.c_str());
        return;
    }
    // The first run has no save file yet; the runner said so once, with what it means.
    if (line.size() > sizeof kNoSave && line.compare(0, 4, "ini ") == 0 &&
        line.compare(line.size() - (sizeof kNoSave - 1), sizeof kNoSave - 1, kNoSave) == 0)
        return;
    std::fprintf(stderr, "%s\n", line.c_str());
}

// Not called after a failed Setup, which has printed its own reason. moduleEnded, not the exit
// status, decides whether the settings line appears, because a run stopped at its limit also
// counts as a success.
void HostRunner::Summary(int frames, int status) const {
    std::string where = opt.shotsDir.empty() ? "no frames written" : "frames in " + opt.shotsDir;
    if (!opt.sheetFile.empty()) where += ", contact sheet " + opt.sheetFile;
    if (!opt.logFile.empty()) where += ", log in " + opt.logFile;
    where += opt.saveDir.empty() ? ", save in a temporary folder (removed)" : ", save in " + opt.saveDir;
    std::fprintf(stderr, "tovhost: %d frames, exit status %d; %s\n", frames, status, where.c_str());
    // The module saves its settings only when it ends by itself; it has no entry that would make it save.
    if (!moduleEnded)
        std::fprintf(stderr, "tovhost: settings not saved: %s\n",
                     status == kExitOk && !stoppedEarly ? "the run stopped at its frame limit"
                     : status == kExitLost             ? "the connection is gone"
                     : status == kExitFailed           ? "the scripted server failed"
                                                       : "the run was interrupted");
}

// Stops at the first step that fails and leaves what was made so far to Teardown. The module comes
// last because its Init is handed the engine, which must have its folders, services and launch
// block by then.
int HostRunner::Setup() {
    clockMs = 0;
    // With --pace or a window the clock is left alone and time passes as usual; otherwise the
    // module's time is computed from the frame number.
    if (!opt.pace && !opt.window) TOVOSUtil::SetClock(&HostRunner::ReadClock, &clockMs);
    engine.reset(new HostEngine());
    if (!PrepareFolders()) return 0;
    if (!opt.keysFile.empty() && !keys.Load(opt.keysFile.c_str()))
        return SetupFailed("input script " + opt.keysFile + ": " + keys.Error());
    if (!opt.logFile.empty() && !log.Open(opt.logFile.c_str()))
        return SetupFailed("cannot write the log " + opt.logFile);
    if (!opt.shotsDir.empty()) {
        if (!MakeDirs(opt.shotsDir)) return SetupFailed("cannot make the screenshot folder " + opt.shotsDir);
        if (!TOVPng::IsAvailable()) return SetupFailed("this build writes no PNG files (libpng is missing)");
    }

    engine->SetAudioPresent(!opt.noAudio);
    engine->SetPocPresent(!opt.noPoc);
    for (const std::string& k : opt.friends) {
        TOVString key = TOVString::FromUtf8(k.c_str());
        engine->GetFriendsStore()->SetEntry(key, TOVString(u"N/A"), key);
    }
    engine->SetExtraText(TOVString(u"tovhost"));
    if (opt.window) {
        std::string why;
        if (!window.Open(HostEngine::kScreenWidth, HostEngine::kScreenHeight, opt.windowScale, !opt.noAudio, &why))
            return SetupFailed(why);
        // The engine now refers to the window's sound output, so Teardown has to cut this link
        // before it closes the window.
        if (window.HasSound()) engine->GetRecordingAudio()->SetOutput(&window);
    }
    if (!PrepareConnection()) return 0;
    return LoadModule();
}

// Goes through the whole list before failing, so one message names all the missing files. A folder
// with none of them gets its own wording, as it is probably the wrong folder.
int HostRunner::CheckGameFolder() {
    std::string missing;
    int count = 0;
    for (const char* f : kGameFiles) {
        if (IsFile(dataDir + "/" + f)) continue;
        missing += (count++ ? ", " : "") + std::string(f);
    }
    if (!count) return 1;
    if (count == (int)(sizeof kGameFiles / sizeof kGameFiles[0]))
        return SetupFailed("the game folder " + dataDir + " holds none of the game's files (" + missing +
                           "): build the game data, or give --data");
    return SetupFailed("the game folder " + dataDir + " is incomplete: " + missing +
                       " missing (build the game data, or give --data)");
}

int HostRunner::PrepareFolders() {
    const char* tmp = std::getenv("TMPDIR");
    std::string templ = std::string(tmp && *tmp ? tmp : "/tmp") + "/tovhost.XXXXXX";
    // mkdtemp writes the final name over the X's, so it needs a writable, zero-terminated copy.
    std::vector<char> name(templ.begin(), templ.end());
    name.push_back(0);
    if (!mkdtemp(name.data())) return SetupFailed("cannot make a temporary folder for " + templ);
    // Stored at once, so that Teardown removes the folder even if a later step fails. It is made
    // even with --save, because the system ini is written there.
    tempDir = name.data();

    dataDir = opt.dataDir.empty() ? BuiltPath("/../game", TOVHOST_GAME_DIR, 1) : opt.dataDir;
    if (!IsDir(dataDir))
        return SetupFailed("no game folder at " + (dataDir.empty() ? std::string("(none)") : dataDir) +
                           " (build the game data, or give --data)");
    dataDir = Absolute(dataDir);
    if (!CheckGameFolder()) return 0;
    engine->SetDataFolder(TOVString::FromUtf8(dataDir.c_str()));

    // The default save folder lies inside the temporary one and disappears with it; a folder given
    // by the user is not touched by the cleanup.
    saveDir = opt.saveDir.empty() ? tempDir + "/save" : opt.saveDir;
    if (!MakeDirs(saveDir)) return SetupFailed("cannot make the save folder " + saveDir);
    saveDir = Absolute(saveDir);
    if (!IsFile(saveDir + "/Q72Cobalt/GameSave.cfg"))
        std::fprintf(stderr, "tovhost: no save file in %s yet: the settings start from their defaults\n",
                     saveDir.c_str());

    // The host's own ini tells the module where its save folder is.
    systemIni = tempDir + "/system.ini";
    TOVIniFile* ini = TOVIniFile::Create();
    // Starts as a failure, so the check below covers both an ini that could not be created and one
    // that could not be saved.
    int saved = -1;
    if (ini) {
        ini->CreateKey(TOVString(u"System\\SaveDir"), TOVString::FromUtf8(saveDir.c_str()));
        saved = ini->SaveToFile(TOVString::FromUtf8(systemIni.c_str()));
        ini->Release();
    }
    if (saved != 0) return SetupFailed("cannot write the system ini " + systemIni);
    engine->SetSystemIniPath(TOVString::FromUtf8(systemIni.c_str()));
    return 1;
}

// Without a launch block it succeeds with connection still null, and the rest of the runner takes
// that as having no connection to watch or close.
int HostRunner::PrepareConnection() {
    if (opt.noLaunchBlock) {
        std::fprintf(stderr, "tovhost: no launch block, so the module gets no connection\n");
        return 1;
    }
    if (!opt.scenario.empty()) {
        peer.reset(new ScenarioPeer());
        if (!peer->LoadFile(opt.scenario)) return SetupFailed("scenario: " + peer->GetError());
        // The pair has two ends: the peer plays the server on one, and the other becomes the
        // connection the module is given.
        LoopbackConnection* client = nullptr;
        LoopbackConnection* server = nullptr;
        if (!LoopbackConnection::CreatePair(&client, &server)) return SetupFailed("cannot make a connection");
        peer->Attach(server);
        server->Release(); // the peer holds its own reference
        connection = client;
    } else if (opt.connectPort) {
        TcpConnection* tcp = TcpConnection::Connect(opt.connectHost.c_str(), opt.connectPort);
        if (!tcp) return SetupFailed("cannot resolve " + opt.connectHost);
        connection = tcp;
    }
    if (connection) {
        // The first reference goes with the block to the module; this one is the host's.
        connection->AddRef();
        // Attached before the module is loaded, so the log misses nothing the module sends.
        if (!opt.logFile.empty()) connection->SetTap(&log);
        // The module casts the resolved pointer to GameConnection*, so that is the address registered.
        connectionHandle = TOVHandles::Register(static_cast<GameConnection*>(connection));
        // Zero means no handle, here and in Teardown, which then has nothing to unregister.
        if (!connectionHandle) return SetupFailed("the handle table is full");
    }

    // The block is a member because the engine keeps using it after this method returns; Teardown
    // drops it after the engine.
    block.reset(new LaunchBlock());
    LaunchBlockFields f;
    f.connectionHandle = connectionHandle;
    f.keyWord0 = opt.userWord0;
    f.keyWord1 = opt.userWord1;
    f.name = TOVString::FromUtf8(opt.name.c_str());
    f.hasServerUrl = opt.hasServerUrl;
    f.serverUrl = TOVString::FromUtf8(opt.serverUrl.c_str());
    if (!block->Write(f)) return SetupFailed("cannot build the launch block");
    engine->SetLaunchBlock(block->Get());
    return 1;
}

int HostRunner::LoadModule() {
    modulePath =
        opt.modulePath.empty() ? BuiltPath("/../src/libqcb.so", TOVHOST_MODULE_PATH, 0) : opt.modulePath;
    // A bare file name would be looked up in the library paths, not here.
    if (modulePath.find('/') == std::string::npos) modulePath = "./" + modulePath;
    // RTLD_NOW resolves the functions right away, so a missing one is reported here as a load
    // failure and does not end the run in the middle of a frame.
    module = dlopen(modulePath.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!module) {
        const char* why = dlerror();
        return SetupFailed("cannot load the module " + modulePath + ": " + (why ? why : "?"));
    }
    CreateAppFn create = reinterpret_cast<CreateAppFn>(dlsym(module, "CreateTOVApp"));
    if (!create) return SetupFailed("the module " + modulePath + " has no CreateTOVApp");
    app = create();
    if (!app) return SetupFailed("the module made no application");

    AppInfo info;
    app->GetInfo(&info);
    // A different size is only reported. The canvas keeps its own size and the run goes on.
    if (info.screenWidth != HostEngine::kScreenWidth || info.screenHeight != HostEngine::kScreenHeight)
        std::fprintf(stderr, "tovhost: the module asks for a %d x %d screen; the canvas is %d x %d\n",
                     info.screenWidth, info.screenHeight, (int)HostEngine::kScreenWidth,
                     (int)HostEngine::kScreenHeight);
    // From here on the connection reference in the block is the module's.
    blockGiven = connection != nullptr;
    app->Init(engine.get(), nullptr);
    return 1;
}

// Frame 0 divides evenly, so an interval of 10 picks 0, 10, 20 and so on. Single frames come on
// top of the interval, and a frame named by both is still written once.
int HostRunner::WantShot(int frame) const {
    if (opt.shotsDir.empty()) return 0;
    if (opt.shotEvery > 0 && frame % opt.shotEvery == 0) return 1;
    for (int f : opt.shotAt)
        if (f == frame) return 1;
    return 0;
}

void HostRunner::TakeShot(int shot) {
    char name[32];
    // Six digits with leading zeros make the names sort in frame order: frame 120 becomes
    // frame_000120.png. Larger numbers just grow longer, and the buffer has room for the largest
    // int.
    std::snprintf(name, sizeof name, "/frame_%06d.png", shot);
    std::string path = opt.shotsDir + name;
    // Written under another name first, so that a run stopped half-way leaves no cut picture.
    std::string part = path + ".part";
    if (TOVPng::WriteCanvas(engine->GetCanvas(), part.c_str()) != 0 || std::rename(part.c_str(), path.c_str()) != 0) {
        // A picture that fails is reported and the run continues. It is not added to shots, so the
        // contact sheet will not look for it.
        std::remove(part.c_str());
        std::fprintf(stderr, "tovhost: cannot write %s\n", path.c_str());
        return;
    }
    shots.push_back(path);
}

// With 24 pictures in 6 columns a full sheet has 4 rows. A sheet that cannot be written is
// reported without changing the exit status.
void HostRunner::WriteSheet() {
    enum { kSheetFrames = 24, kSheetColumns = 6 };
    if (opt.sheetFile.empty() || shots.empty()) return;
    std::vector<std::string> picked;
    for (int i : ContactSheet::Pick((int)shots.size(), kSheetFrames))
        picked.push_back(shots[(size_t)i]);
    std::string why;
    if (!ContactSheet::Write(picked, kSheetColumns, opt.sheetFile, &why)) std::fprintf(stderr, "tovhost: %s\n", why.c_str());
}

// A closed or lost connection is not gone while messages are still queued, so the module gets the
// chance to read what arrived before the loss.
int HostRunner::ConnectionGone() const {
    return connection && (connection->IsLost() || connection->IsClosed()) && connection->GetQueuedCount() == 0;
}

// Within a frame the order is fixed: stop checks, clock, window input, key script, peer, Update,
// Render, screenshot. The exits after the module or peer has run add one to frame first, so that
// it holds the number of frames begun; ending in frame 0 counts as 1.
int HostRunner::RunFrames() {
    timespec start;
    clock_gettime(CLOCK_MONOTONIC, &start);
    const std::vector<ScriptEvent>& events = keys.Events();
    size_t next = 0;
    int goneAt = -1; // the frame from which the connection was gone with no key script left
    std::vector<HostWindow::Input> input;
    for (frame = 0;; ++frame) {
        if (gSignal) {
            std::fprintf(stderr, "tovhost: stopped by %s at frame %d\n", gSignal == SIGINT ? "SIGINT" : "SIGTERM",
                         frame);
            return gSignal == SIGINT ? kExitInterrupt : kExitTerm;
        }
        // Tested before the frame is played: a limit of 100 plays frames 0 to 99, and a limit of 0
        // plays none. Without a window, a connection already gone at the limit makes the run count
        // as lost.
        if (opt.frameLimit >= 0 && frame >= opt.frameLimit) {
            if (!opt.window && ConnectionGone()) {
                std::fprintf(stderr, "tovhost: stopped at the frame limit (%d frames); the connection is gone\n",
                             opt.frameLimit);
                return kExitLost;
            }
            std::fprintf(stderr, "tovhost: stopped at the frame limit (%d frames)\n", opt.frameLimit);
            return kExitOk;
        }
        // Multiplied in 64 bits because the module's clock is an int. At 20 ms a frame, frame
        // 107374182 is due at 2147483640 and still fits; the next one does not and ends the run.
        long long due = (long long)frame * opt.frameMs;
        if (due > INT_MAX) {
            std::fprintf(stderr, "tovhost: stopped: the clock would pass its range\n");
            return kExitOk;
        }
        if (opt.pace || opt.window)
            SleepUntil(start, due);
        else
            clockMs = (int)due;
        // A signal that came during the wait goes back to the top of the loop, where it is
        // reported and turned into an exit status.
        if (gSignal) continue;
        // The log and the peer get this one reading, so their times agree within the frame.
        int now = TOVOSUtil::GetTimer();
        log.SetNow(frame, now);

        if (opt.window) {
            if (!window.Poll(&input)) {
                std::fprintf(stderr, "tovhost: the window was closed at frame %d\n", frame);
                stoppedEarly = 1;
                return kExitOk;
            }
            for (const HostWindow::Input& in : input)
                app->HandleMsg(in.msg, in.param);
        }
        // The loop below takes only events of exactly this frame, so one whose frame has passed
        // would block those after it. The script therefore has to be in frame order, or events are
        // lost here.
        while (next < events.size() && events[next].frame < frame)
            ++next;
        for (; next < events.size() && events[next].frame == frame; ++next)
            app->HandleMsg(events[next].msg, events[next].param);

        if (peer && peer->Step(now) == ScenarioPeer::kFailed) {
            std::fprintf(stderr, "tovhost: the peer failed at frame %d: %s\n", frame, peer->GetError().c_str());
            ++frame;
            return kExitFailed;
        }
        // When the module says it is done, nothing more is drawn, and this frame gets no
        // screenshot.
        if ((unsigned int)app->Update(frame) == SceneDone) {
            moduleEnded = 1;
            ++frame;
            return kExitOk;
        }
        app->Render();
        if (opt.window) window.Show(engine->GetCanvas());
        // Comes after Render, so the picture shows the state of this frame.
        if (WantShot(frame)) TakeShot(frame);

        // A window stays for its player to close; a headless run has nobody to wait for once a scene that
        // shows the loss has had its moment.
        const int showsLoss = scene == "lobby" || scene == "table";
        // Anything that breaks the condition starts the wait afresh, including key events still to
        // come. Otherwise the first such frame is remembered: if that is 200 at 20 ms a frame,
        // then at frame 250 the 1000 ms passed are compared with kLostGraceMs.
        if (opt.window || !showsLoss || !ConnectionGone() || next < events.size()) {
            goneAt = -1;
        } else if (goneAt < 0) {
            goneAt = frame;
        } else if ((long long)(frame - goneAt) * opt.frameMs >= kLostGraceMs) {
            std::fprintf(stderr, "tovhost: the connection is gone and no key script is left (frame %d)\n", frame);
            ++frame;
            return kExitLost;
        }
    }
}

// Takes things down roughly in reverse order of their making and copes with any of them missing,
// as it also runs after a failed Setup. The application goes first, while the engine and
// connection it uses still exist.
void HostRunner::Teardown() {
    if (app) {
        app->Release();
        app = nullptr;
    }
    if (connection) {
        // The module closes and releases the block's reference; without it the block's is still ours.
        connection->Close();
        // blockGiven is set just before Init. If Setup failed earlier, the module never took over
        // its reference, so both are released here.
        if (!blockGiven) connection->Release();
        connection->Release();
        connection = nullptr;
    }
    if (connectionHandle) TOVHandles::Unregister(connectionHandle);
    connectionHandle = 0;
    blockGiven = 0;
    peer.reset();
    // Nothing of the module may outlive it: the canvas may hold one of its fonts.
    if (engine) {
        engine->GetCanvas()->SetFont(nullptr);
        // The window is still open at this point; cutting the link first means the engine never
        // plays into a closed one.
        engine->GetRecordingAudio()->SetOutput(nullptr);
    }
    engine.reset();
    block.reset();
    log.Close();
    // Unloading waits until the application and the engine are gone, since objects made by the
    // module need its code to be destroyed.
    if (module) dlclose(module);
    module = nullptr;
    // FTW_DEPTH visits a folder after its contents, as remove needs it empty. FTW_PHYS does not
    // follow symbolic links, so a link is deleted and what it points to stays.
    if (!tempDir.empty()) nftw(tempDir.c_str(), RemoveEntry, 8, FTW_DEPTH | FTW_PHYS);
    tempDir.clear();
    // The clock reads clockMs inside this object, so it must be unhooked before the object goes
    // away. Doing it this late lets the module ask for the time until it is unloaded.
    TOVOSUtil::SetClock(nullptr, nullptr);
    window.Close();
}
