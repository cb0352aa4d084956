#pragma once
#include "tovkeys.h"
#include "tovobject.h"
#include "tovstring.h"
#include "tovtypes.h"

class TOVEngine;
class TOVCanvas;

// A scene reports its result to its owner with HandleMsg(SceneDone, code).
enum : unsigned int { SceneDone = 0x81000001u };
enum { SceneGoOn = 1, SceneFinished = 4, SceneQuit = 5 };

// A page view asks its form for values with HandleCtrlMsg(view, PageValueRequest, list).
enum : unsigned int { PageValueRequest = 0xC000000Fu };

// The record the host passes to GetInfo.
struct AppInfo {
    AppInfo() : version(0), hostField4(0), hostField5(0), screenWidth(0), screenHeight(0) {}
    TOVString name;   // field 1
    TOVString vendor; // field 2
    int version;      // field 3
    int hostField4;   // fields 4 and 5 stay as the host set them
    int hostField5;
    int screenWidth;  // field 6
    int screenHeight; // field 7
};

// The interface through which the host drives the application and the application drives its scenes.
class SceneBase : public TOVObject {
public:
    SceneBase() : owner(nullptr), canvas(nullptr), updateExtra(0) {}

    void Free() override = 0;
    void Releasei() override = 0;
    ~SceneBase() override {}
    virtual void GetInfo(AppInfo* info) = 0;
    virtual int Init(TOVEngine* engine, SceneBase* owner) = 0;
    virtual void Render() {}
    virtual void Idle() {}
    virtual int Update(int tick) { return (void)tick, 0; }
    virtual int HandleMsg(unsigned int msg, unsigned int param) { return (void)msg, (void)param, 0; }

    // The application copies these from its current scene after every Update.
    const TOVRect& GetUpdateRect() const { return updateRect; }
    int GetUpdateExtra() const { return updateExtra; }
    SceneBase* GetOwner() const { return owner; }
    TOVCanvas* GetCanvas() const { return canvas; }

protected:
    // The first step of every Init: keep the owner, take the screen from the engine and cover all of it.
    // A missing engine or canvas leaves the canvas NULL and the rectangle as it was.
    void AttachToHost(TOVEngine* engine, SceneBase* newOwner);

    SceneBase* owner;
    TOVCanvas* canvas;
    TOVRect updateRect;
    int updateExtra;
};
