#pragma once
#include <array>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "tovcontrol.h"

// Drops a counted object with Release when it goes out of scope.
struct ReleaseDeleter {
    template <class T> void operator()(T* p) const {
        if (p) p->Release();
    }
};
template <class T> using Ref = std::unique_ptr<T, ReleaseDeleter>;

// One line per event, in the order the events happened, shared by the recorders of a test.
typedef std::vector<std::string> EventLog;

// Hears a control's messages.
class CtrlRecorder : public TOVCtrlObserver {
public:
    explicit CtrlRecorder(EventLog* log = nullptr) : log(log) {}
    int HandleCtrlMsg(TOVControl* ctrl, unsigned long msg, unsigned long param) override {
        lastCtrl = ctrl;
        ids.push_back(msg);
        codes.push_back(param);
        if (log) log->push_back("post " + std::to_string(param));
        return 0;
    }
    std::vector<unsigned long> ids, codes;
    TOVControl* lastCtrl = nullptr;
    EventLog* log;
};

// A control that a grid passes messages on to.
class LinkedRecorder : public TOVControl {
public:
    static LinkedRecorder* Create(const char* name, EventLog* log) {
        return new (std::nothrow) LinkedRecorder(name, log);
    }
    int HandleMsg(unsigned long msg, unsigned long param) override {
        msgs.push_back(msg);
        params.push_back(param);
        if (log) log->push_back(name + " " + std::to_string(msg));
        return 0;
    }
    std::vector<unsigned long> msgs, params;

private:
    LinkedRecorder(const char* n, EventLog* l) : name(n), log(l) {}
    std::string name;
    EventLog* log;
};

// Hears a grid's draw phases.
class DrawRecorder : public TOVGridDrawObserver {
public:
    struct Call {
        int gridId, phase, index;
        TOVRect rect;
    };
    int OnDrawItem(int gridId, int phase, TOVRect* rect, int index) override {
        calls.push_back(Call{gridId, phase, index, *rect});
        return 0;
    }
    std::vector<Call> calls;
};

// Reads the selection and the top index at the moment the control posts, as observers do.
template <class Ctrl> class StateRecorder : public TOVCtrlObserver {
public:
    explicit StateRecorder(Ctrl* c) : ctrl(c) {}
    int HandleCtrlMsg(TOVControl*, unsigned long, unsigned long code) override {
        seen.push_back({(int)code, ctrl->GetItemIndex(), ctrl->GetTopIndex()});
        return 0;
    }
    std::vector<std::array<int, 3>> seen; // code, selection, top
    Ctrl* ctrl;
};
