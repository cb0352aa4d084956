// The room auto-pilot of bot mode: at random pauses it opens an empty table or joins one where a user waits,
// by clicking it in the tables list as a user would.
#include "appdata.h"
#include "lobbyui.h"
#include "roomtable.h"
#include "roomuser.h"
#include "tablelistgrid.h"
#include "tovosutil.h"
#include "userlistgrid.h"

namespace {

enum { kBotOpen = 0, kBotJoin = 1, kBotNothing = 2 };
enum { kBotCandidatesMax = 42, kBotPauseFallback = 240 };

} // namespace

int LobbyUI::BotDraw(int n) {
    // Taken as unsigned, so a negative number from the generator never gives a negative remainder.
    return n > 0 ? (int)((unsigned)TOVOSUtil::Random(&botSeed) % (unsigned)n) : 0;
}

int LobbyUI::PickBotTable(int users, int range) {
    if (!tablesGrid) return -2;
    if (range < 2) range = 2;
    int ids[kBotCandidatesMax];
    int n = 0;
    const int rows = tablesGrid->GetItemCount();
    for (int row = 0; row < rows && n <= range && n < kBotCandidatesMax; ++row) {
        RoomTable* t = tablesGrid->GetTable(row);
        if (t && t->GetUserCount() == users) ids[n++] = t->id;
    }
    return n ? ids[BotDraw(n)] : -2;
}

void LobbyUI::BotStep() {
    if (botCountdown > 0) {
        --botCountdown;
        return;
    }
    const int* set = appData->botSettings;
    int waiting = 0;
    for (int row = 0; row < tablesGrid->GetItemCount(); ++row) {
        RoomTable* t = tablesGrid->GetTable(row);
        if (t && t->state == RoomTableWaiting) ++waiting;
    }
    const int idle = ownUser && ownUser->status == RoomUserIdle;
    int choice = kBotNothing;
    if (waiting < set[AppData::kBotRoomMin1Waiting]) {
        if (idle && BotDraw(100) < set[AppData::kBotRoomMinWaitingPercentCreate]) choice = kBotOpen;
    } else if (waiting > set[AppData::kBotRoomMax1Waiting]) {
        if (idle) {
            if (BotDraw(100) > set[AppData::kBotRoomMaxWaitingPercentIdleJoin]) choice = kBotJoin;
        } else if (BotDraw(100) < set[AppData::kBotRoomMaxWaitingPercentNotIdleJoin]) {
            choice = kBotJoin;
        }
    }
    if (choice == kBotNothing && idle) {
        int idleUsers = 0;
        for (int row = 0; row < usersGrid->GetItemCount(); ++row) {
            RoomUser* u = usersGrid->GetRowUser(row);
            if (u && u->status == RoomUserIdle) ++idleUsers;
        }
        if (idleUsers > set[AppData::kBotRoomMaxIdleUsers])
            choice = BotDraw(100) < set[AppData::kBotRoomMaxIdlePercentCreate] ? kBotOpen : kBotJoin;
    }

    int target = -2;
    int lo = set[AppData::kBotRoomMinStayOnTable];
    int hi = set[AppData::kBotRoomMaxStayOnTable];
    if (choice == kBotOpen) {
        target = PickBotTable(0, set[AppData::kBotRoomCreateTableIdRange]);
    } else if (choice == kBotJoin) {
        target = PickBotTable(1, set[AppData::kBotRoomJoinTableIdRange]);
    } else {
        lo = set[AppData::kBotRoomMinStayWhenIdle];
        hi = set[AppData::kBotRoomMaxStayWhenIdle];
    }
    if (target != -2) {
        tablesGrid->SetItemIndex(target);
        tablesGrid->ShowItem(target);
        HandleCtrlMsg(nullptr, kTablesGridId, 1);
    }
    // Widened, so save-file values at the ends of the int range cannot overflow the pause.
    long long span = (long long)hi - lo;
    if (span <= 0) span = kBotPauseFallback;
    const long long pause = lo + (long long)((unsigned)TOVOSUtil::Random(&botSeed) % (unsigned long long)span);
    botCountdown = pause > 0x7FFFFFFF ? 0x7FFFFFFF : (int)pause;
}
