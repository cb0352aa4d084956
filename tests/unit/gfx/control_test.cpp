/*
 * Checks the state, linking, ownership and messages of controls. Probe and Listener append a line
 * to a shared log whenever they are painted, freed or told something, so comparing the log checks
 * both what happened and in which order. AddNext hands a control's reference to the chain, so a
 * test that links controls releases just the head. Observers are called directly from within
 * PostMessage, and may change the list or release the control while it runs.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "tovcanvas.h"
#include "tovcontrol.h"

namespace {

// A control that writes what happens to it into a shared log.
class Probe : public TOVControl {
public:
    // Returns a control with one reference. The log must outlive it, because Free still writes
    // there.
    static Probe* Make(const std::string& name, std::vector<std::string>* log) {
        Probe* p = new Probe();
        p->name = name;
        p->log = log;
        return p;
    }
    void Paint() override { log->push_back("paint " + name); }
    void Free() override {
        // Logged before the base class acts, so a control's line comes ahead of the lines of
        // linked controls freed along with it.
        log->push_back("free " + name);
        TOVControl::Free();
    }
    std::string name;
    std::vector<std::string>* log = nullptr;

    using TOVControl::parent;
};

class Listener : public TOVCtrlObserver {
public:
    Listener(const std::string& n, std::vector<std::string>* l) : name(n), log(l) {}
    int HandleCtrlMsg(TOVControl* ctrl, unsigned long msg, unsigned long param) override {
        // A line reads name, control id, message, parameter: "first 7 0 3".
        log->push_back(name + " " + std::to_string(ctrl->GetId()) + " " + std::to_string(msg) + " " +
                       std::to_string(param));
        // Runs after logging, so the line is there even when the callback removes this observer or
        // releases the control. ctrl is not used afterwards.
        if (onCall) onCall();
        return 0;
    }
    std::string name;
    std::vector<std::string>* log;
    std::function<void()> onCall;
};

} // namespace

TEST(Control, StartsShownEnabledAndNotFocused) {
    std::vector<std::string> log;
    Probe* c = Probe::Make("a", &log);
    EXPECT_EQ(c->IsShown(), 1);
    EXPECT_EQ(c->IsEnabled(), 1);
    EXPECT_EQ(c->IsFocused(), 0);
    // A new control stands alone: no canvas, no parent and nothing linked to it.
    EXPECT_EQ(c->GetCanvas(), nullptr);
    EXPECT_EQ(c->GetParent(), nullptr);
    EXPECT_EQ(c->GetLinked(0), nullptr);
    EXPECT_EQ(c->GetLinked(1), nullptr);
    EXPECT_EQ(c->GetLinked(2), nullptr);
    c->SetShown(0);
    c->SetFocused(1);
    c->SetEnabled(0);
    EXPECT_EQ(c->IsShown(), 0);
    EXPECT_EQ(c->IsFocused(), 1);
    EXPECT_EQ(c->IsEnabled(), 0);
    TOVCanvas canvas(4, 4);
    c->SetCanvas(&canvas);
    c->SetPos(TOVPoint(3, 4));
    c->SetSize(TOVPoint(67, 81));
    EXPECT_EQ(c->GetCanvas(), &canvas);
    EXPECT_EQ(c->GetPos().y, 4);
    EXPECT_EQ(c->GetSize().x, 67);
    c->Release();
}

TEST(Control, DrawPaintsTheHeadThenTheLinkedControlsInChainOrder) {
    std::vector<std::string> log;
    Probe* a = Probe::Make("a", &log);
    Probe* b = Probe::Make("b", &log);
    Probe* c = Probe::Make("c", &log);
    Probe* d = Probe::Make("d", &log);
    // Each call goes to the head, yet the new control lands at the end of the chain: a, b, c, d.
    // GetLinked(0) is the direct successor.
    a->AddNext(b);
    a->AddNext(c);
    a->AddNext(d);
    EXPECT_EQ(a->GetLinked(0), b);
    a->Draw();
    EXPECT_EQ(log, (std::vector<std::string>{"paint a", "paint b", "paint c", "paint d"}));
    log.clear();
    // Drawing from inside the chain paints what is linked after that control only.
    b->Draw();
    // Only the absence of a is checked: drawing runs forward and does not return to the head.
    for (const std::string& line : log)
        EXPECT_NE(line, "paint a");
    log.clear();
    // Frees all four, since the chain owns them.
    a->ReleaseAll();
}

TEST(Control, ReleaseAllReleasesEachControlExactlyOnce) {
    std::vector<std::string> log;
    Probe* a = Probe::Make("a", &log);
    Probe* b = Probe::Make("b", &log);
    Probe* c = Probe::Make("c", &log);
    a->AddNext(b);
    b->AddNext(c);
    // Someone else still holds c: ReleaseAll drops one reference, not two.
    c->AddRef();
    a->ReleaseAll();
    std::vector<std::string> frees;
    for (const std::string& line : log)
        if (line.rfind("free", 0) == 0) frees.push_back(line);
    // The linked control goes before the head. c is not listed because one reference is left, and
    // its link is empty, so it can be released alone.
    EXPECT_EQ(frees, (std::vector<std::string>{"free b", "free a"}));
    EXPECT_EQ(c->GetRefCount(), 1);
    EXPECT_EQ(c->GetLinked(0), nullptr);
    c->Release();
}

TEST(Control, ReleasingTheHeadDropsTheLinkedControlsItOwns) {
    std::vector<std::string> log;
    Probe* a = Probe::Make("a", &log);
    Probe* b = Probe::Make("b", &log);
    a->AddNext(b);
    a->Release();
    // Release frees the head first and then what it owned, the reverse of the order ReleaseAll
    // gives.
    EXPECT_EQ(log, (std::vector<std::string>{"free a", "free b"}));
}

TEST(Control, AddNextRefusesLoopsAndRepeats) {
    std::vector<std::string> log;
    Probe* a = Probe::Make("a", &log);
    Probe* b = Probe::Make("b", &log);
    // Null, the control itself and one already linked are ignored, leaving a followed by b. A loop
    // would keep Draw from ending, and a repeat would release b twice.
    a->AddNext(nullptr);
    a->AddNext(a);
    a->AddNext(b);
    a->AddNext(b);
    b->AddNext(a); // b's chain would lead back to a
    a->Draw();
    EXPECT_EQ(log, (std::vector<std::string>{"paint a", "paint b"}));
    EXPECT_EQ(b->GetLinked(0), nullptr);
    log.clear();
    a->ReleaseAll();
    EXPECT_EQ(log, (std::vector<std::string>{"free b", "free a"}));
}

TEST(Control, PostMessageTellsEveryObserverAtOnceInOrder) {
    std::vector<std::string> log;
    Probe* c = Probe::Make("c", &log);
    c->SetId(7);
    Listener first("first", &log), second("second", &log), third("third", &log);
    // Observers are told in the order they were added. Adding first again neither repeats nor
    // moves it, and null is skipped.
    c->AddObserver(&first);
    c->AddObserver(&second);
    c->AddObserver(&first); // listed once only
    c->AddObserver(nullptr);
    c->AddObserver(&third);
    c->PostMessage(0, 3);
    // Written after PostMessage returns; its last place in the log shows that delivery was not
    // deferred.
    log.push_back("after");
    EXPECT_EQ(log, (std::vector<std::string>{"first 7 0 3", "second 7 0 3", "third 7 0 3", "after"}));

    log.clear();
    c->RemoveObserver(&second);
    c->PostMessage(1, 0);
    EXPECT_EQ(log, (std::vector<std::string>{"first 7 1 0", "third 7 1 0"}));
    c->Release();
}

TEST(Control, PostMessageParamCarriesAPointer) {
    std::vector<std::string> log;
    Probe* c = Probe::Make("c", &log);
    struct Catch : TOVCtrlObserver {
        unsigned long seen = 0;
        int HandleCtrlMsg(TOVControl*, unsigned long, unsigned long param) override {
            seen = param;
            return 0;
        }
    } obs;
    c->AddObserver(&obs);
    static int target;
    // The round trip needs an unsigned long at least as wide as a pointer; a narrower one would
    // lose the upper half of the address.
    c->PostMessage(0xC000000F, reinterpret_cast<unsigned long>(&target));
    EXPECT_EQ(reinterpret_cast<int*>(obs.seen), &target);
    c->Release();
}

TEST(Control, ObserversMayLeaveOrReleaseTheControlWhileTold) {
    std::vector<std::string> log;
    Probe* c = Probe::Make("c", &log);
    Listener leaver("leaver", &log), stayer("stayer", &log);
    // Leaves the list while it is being walked. The next observer must still be told, so removal
    // may not make the walk skip an entry.
    leaver.onCall = [&] { c->RemoveObserver(&leaver); };
    c->AddObserver(&leaver);
    c->AddObserver(&stayer);
    c->PostMessage(0, 1);
    EXPECT_EQ(log, (std::vector<std::string>{"leaver 0 0 1", "stayer 0 0 1"}));

    // The last reference goes inside the call: the control lives until the delivery ends.
    log.clear();
    // "free c" must follow the observer's line, with the object alive until PostMessage has
    // finished with it. No Release comes after, as this one was the last.
    stayer.onCall = [&] { c->Release(); };
    c->PostMessage(0, 2);
    EXPECT_EQ(log, (std::vector<std::string>{"stayer 0 0 2", "free c"}));
}

TEST(Control, ClientToCanvasAddsThePositionsUpTheParents) {
    std::vector<std::string> log;
    Probe* root = Probe::Make("root", &log);
    Probe* child = Probe::Make("child", &log);
    root->SetPos(TOVPoint(10, 20));
    child->SetPos(TOVPoint(5, -3));
    // Without a parent just its own position counts: 5 + 1 = 6 and -3 + 2 = -1. With root as
    // parent, 10 and 20 are added, giving 16 and 19.
    TOVPoint p = child->ClientToCanvas(TOVPoint(1, 2));
    EXPECT_EQ(p.x, 6);
    EXPECT_EQ(p.y, -1);
    child->SetParent(root);
    p = child->ClientToCanvas(TOVPoint(1, 2));
    EXPECT_EQ(p.x, 16);
    EXPECT_EQ(p.y, 19);
    // A parent loop ends instead of walking forever.
    root->SetParent(child);
    // The result is not checked; returning at all is the point.
    child->ClientToCanvas(TOVPoint(0, 0));
    // Undoes the loop before the two controls are released separately.
    root->SetParent(nullptr);
    child->Release();
    root->Release();
}
