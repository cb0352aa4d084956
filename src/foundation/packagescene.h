#pragma once
#include "fadescene.h"
#include "uwsengineobserver.h"

class AppData;
class ConnectionListener;
class DUVUCNode;
class DUVUWSEngine;
class GameConnection;

// Base of the scenes that show the forms of their own UI package over the game connection (the lobby and
// the table). Such a scene fades in, is shown, fades out and is done; input reaches its forms only while it
// is shown, and every tick until it fades out first polls the connection.
class PackageScene : public FadeScene, public UWSEngineObserver {
public:
    // Plain numbers, so that a scene's own phase names (an enum of its own) compare with them cleanly.
    static constexpr int kFadingIn = kPhaseFadingIn, kShown = 2, kFadingOut = kPhaseFadingOut,
                         kDone = kPhaseDone;
    enum { kSoftKeyLeft = 1002, kSoftKeyRight = 1003 }; // the main form's soft keys

    void Releasei() override { delete this; }
    void GetInfo(AppInfo* info) override { (void)info; }
    void Idle() override {}
    int Update(int tick) override;
    void Render() override;
    int HandleMsg(unsigned int msg, unsigned int param) override;

    int GetExitCode() const { return exitCode; }

protected:
    PackageScene(AppData* appData, int fadeOutMs);
    ~PackageScene() override {}

    // The tick's own work: after the poll in every phase, and while the scene is shown.
    virtual void StepEveryTick() {}
    virtual void StepShown(int tick) = 0;

    // The UI engine with the package of that name in the data folder, drawing on the canvas and reporting to
    // this scene: 0 when the package loaded, -1 when no engine was made, else what the package's load gave.
    int CreateEngine(TOVEngine* hostEngine, const char16_t* packageName);
    void ReleaseEngine();
    // Fades out and ends with the code.
    void StartFadeOut(int code);
    // The main form's soft keys slide out below the screen (in 0) or back (in 1); nothing without the form.
    static void SlideSoftKeys(DUVUCNode* mainForm, int in);
    // The listener takes the channel over from any it had.
    static void Listen(GameConnection* c, int channel, ConnectionListener* listener);

    AppData* appData;
    DUVUWSEngine* engine;
    int exitCode;

private:
    int fadeOutMs;
};
