// A running table fed whatever a server might send, in any order: records of (u8 ticks, u32 code, u16
// length, payload) go through the loopback connection, each followed by that many ticks plus one. Drawing is
// the dearest step under the sanitizers: the table is drawn once, after the last record, as it stands then
// (an animation may be under way).
// Code 0 stands for a key press (the key is the length) and code 1 for a command of the table's forms (the
// id is the length); neither carries a payload. The own user is Ann (7, 1001), as in the table scenario.
//
// Checks: nothing reads or writes outside a payload (sanitizers), no stuck animation (every one ends within
// a bounded number of ticks once the input stops), the countdown stays within 0..13, the board count within
// 0..5, and a seat is held only by a key the last snapshot named.
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "fuzzcheck.h"
#include "tablerig.h"
#include "tableuser.h"
#include "tovkeys.h"

using fuzz::Check;

namespace {

void CheckState(PlayUI* t) {
    Check(t->countdown >= 0 && t->countdown <= 13);
    Check(t->boardShown >= 0 && t->boardShown <= 5);
    Check(t->winnerSeat >= -1 && t->winnerSeat < PlayUI::kSeats);
    for (int d = 0; d < PlayUI::kSeats; ++d) {
        const TableUser* u = t->lpUsers[d];
        Check(u != nullptr);
        Check(u->GetHoleCardCount() >= 0 && u->GetHoleCardCount() <= 2);
        if (u->key.word0 == 0) continue;
        int named = 0;
        for (const UserKey& k : t->seatKeys)
            named |= k == u->key;
        Check(named);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    enum { kMaxRecords = 160, kHeader = 7 };
    tablerig::TableRig rig;
    rig.app.ownKey = UserKey(1001, 7);
    rig.app.ownName = u"Ann";
    if (rig.Start() != 0) return 0;
    PlayUI* t = rig.table;
    size_t at = 0;
    bool draw = false;
    for (int records = 0; records < kMaxRecords && at + kHeader <= size; ++records) {
        const int ticks = data[at];
        uint32_t code;
        uint16_t length;
        std::memcpy(&code, data + at + 1, 4);
        std::memcpy(&length, data + at + 5, 2);
        at += kHeader;
        if (code == 0) {
            t->HandleMsg(KeyPress, length);
        } else if (code == 1) {
            t->OnCommand(length, 1, 0);
        } else {
            const size_t n = length < size - at ? length : size - at;
            rig.server->Send(code, n ? data + at : nullptr, (int)n);
            at += n;
        }
        if (t->GetState() != PlayUI::kRunning) break; // left or lost: nothing more reaches the table
        rig.Tick(1 + ticks);
        draw = true;
        rig.Take();
        CheckState(t);
    }
    if (draw && t->GetState() == PlayUI::kRunning) rig.Render();
    if (t->GetState() == PlayUI::kRunning) {
        // Without new input every animation comes to its end and nothing waits any more.
        for (int i = 0; i < 400 && (t->dealRunning || t->betsToPotRunning || t->revealRunning || t->topBarBusy); ++i)
            rig.Tick();
        Check(!t->dealRunning && !t->betsToPotRunning && !t->revealRunning && !t->topBarBusy);
    }
    return 0;
}
