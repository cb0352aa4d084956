#include "tovcontrol.h"

TOVControl::TOVControl()
    : id(0), canvas(nullptr), parent(nullptr), shown(1), enabled(1), focused(0), tabStop(0),
      tabNext(nullptr) {
    linked[0] = linked[1] = nullptr;
}

TOVControl::~TOVControl() {}

void TOVControl::Free() {
    observers.RemoveAll();
    // The chain owns its links: releasing the head alone still drops what it holds.
    for (TOVControl*& link : linked) {
        TOVControl* c = link;
        link = nullptr;
        if (c) c->Release();
    }
}

int TOVControl::CollectChain(TOVControl** out, int max) {
    int n = 0, next = 0;
    if (max < 1) return 0;
    out[n++] = this;
    // Breadth-first over both links: the first link of a control comes before its second.
    while (next < n) {
        TOVControl* c = out[next++];
        for (TOVControl* l : c->linked) {
            if (!l) continue;
            int seen = 0;
            for (int i = 0; i < n && !seen; ++i)
                seen = out[i] == l;
            if (!seen && n < max) out[n++] = l;
        }
    }
    return n;
}

void TOVControl::Draw() {
    TOVControl* chain[kMaxChain];
    int n = CollectChain(chain, kMaxChain);
    for (int i = 0; i < n; ++i)
        chain[i]->AddRef();
    for (int i = 0; i < n; ++i)
        chain[i]->Paint();
    for (int i = n - 1; i >= 0; --i)
        chain[i]->Release();
}

void TOVControl::AddNext(TOVControl* c) {
    if (!c) return;
    TOVControl* chain[kMaxChain];
    int n = CollectChain(chain, kMaxChain);
    for (int i = 0; i < n; ++i)
        if (chain[i] == c) return; // a loop would paint and release forever
    // c's own links join the chain too; refuse when they already lead back into it.
    TOVControl* tail[kMaxChain];
    int m = c->CollectChain(tail, kMaxChain);
    for (int j = 0; j < m; ++j)
        for (int i = 0; i < n; ++i)
            if (tail[j] == chain[i]) return;
    for (int i = 0; i < n; ++i) {
        for (TOVControl*& link : chain[i]->linked) {
            if (!link) {
                link = c;
                return;
            }
        }
    }
}

void TOVControl::ReleaseAll() {
    TOVControl* chain[kMaxChain];
    int n = CollectChain(chain, kMaxChain);
    // Unlink first, so no Free releases a control a second time.
    for (int i = 0; i < n; ++i)
        chain[i]->linked[0] = chain[i]->linked[1] = nullptr;
    for (int i = n - 1; i >= 0; --i)
        chain[i]->Release();
}

void TOVControl::AddObserver(TOVCtrlObserver* o) {
    if (!o) return;
    for (int i = 0; i < observers.GetSize(); ++i)
        if (observers[i] == o) return;
    int at = observers.Add(1);
    if (at >= 0) observers[at] = o;
}

void TOVControl::RemoveObserver(TOVCtrlObserver* o) {
    for (int i = 0; i < observers.GetSize(); ++i) {
        if (observers[i] == o) {
            observers.Remove(i, 1);
            return;
        }
    }
}

void TOVControl::PostMessage(unsigned long msgId, unsigned long code) {
    // An observer may release this control or remove itself while it is told.
    AddRef();
    for (int i = 0; i < observers.GetSize();) {
        TOVCtrlObserver* o = observers[i];
        o->HandleCtrlMsg(this, msgId, code);
        if (i < observers.GetSize() && observers[i] == o) ++i;
    }
    Release();
}

TOVPoint TOVControl::ClientToCanvas(const TOVPoint& p) const {
    long long x = (long long)p.x + pos.x, y = (long long)p.y + pos.y;
    const TOVControl* up = parent;
    // Parents are few; the bound only guards a parent loop.
    for (int depth = 0; up && up != this && depth < kMaxChain; ++depth, up = up->parent) {
        x += up->pos.x;
        y += up->pos.y;
    }
    auto cut = [](long long v) {
        return (int)(v < -0x7FFFFFFFLL ? -0x7FFFFFFFLL : (v > 0x7FFFFFFF ? 0x7FFFFFFF : v));
    };
    return TOVPoint(cut(x), cut(y));
}
