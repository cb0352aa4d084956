// A busy room: tens of thousands of users, delivered a poll's budget at a time, and the requests they cause.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lobbyrig.h"
#include "queuedconnection.h"
#include "roomprotocol.h"
#include "roomuser.h"
#include "userlistgrid.h"

using namespace lobbyrig;

namespace {

struct Wire {
    unsigned int code;
    std::vector<unsigned char> bytes;
    Wire(unsigned int code, const Msg& m)
        : code(code), bytes(m.s.GetData(), m.s.GetData() + m.s.GetLength()) {}
};

// 50,000 users entering; every 97th sits down at a table right after, so the list is sorted on the way.
std::vector<Wire> CrowdEntering() {
    std::vector<Wire> out;
    for (int i = 0; i < 50000; ++i) {
        const UserKey key(1000 + i, i % 7);
        Msg entered;
        entered.K(key).S(T("u" + std::to_string(i))).S(u"");
        out.emplace_back(UserEntered, entered);
        if (i % 97 == 0) {
            Msg sat;
            sat.I(i % 20).K(key).S(u"s").I(i % 4);
            out.emplace_back(UserSat, sat);
        }
    }
    return out;
}

std::vector<std::string> Rows(LobbyRig& rig) {
    std::vector<std::string> rows;
    UserListGrid* g = rig.lobby->GetUsersGrid();
    for (int r = 0; r < g->GetItemCount(); ++r) {
        RoomUser* u = g->GetRowUser(r);
        rows.push_back(std::to_string(u->key.word0) + "/" + std::to_string(u->key.word1) + " " + U8(u->name) +
                       " " + std::to_string(u->status) + " " + rig.RowLabel(r));
    }
    return rows;
}

} // namespace

// Delivered over many polls, a poll's budget at a time and in order, the crowd leaves the list and its sort
// exactly as one poll that took everything does; every user is then found by key on its row.
TEST(LobbyBusyRoom, FiftyThousandUsersEnteringComeOverManyPollsAsInOne) {
    const std::vector<Wire> crowd = CrowdEntering();
    LobbyRig inOne;
    inOne.Activate();
    for (const Wire& w : crowd)
        inOne.lobby->OnConnectionMessage((int)w.code, w.bytes.data(), (int)w.bytes.size());

    LobbyRig rig;
    rig.Activate();
    for (const Wire& w : crowd)
        rig.server->Send(w.code, w.bytes.data(), (int)w.bytes.size());
    int polls = 0;
    for (int before = (int)crowd.size(); polls < 1000; ++polls) {
        rig.Tick();
        const int left = rig.client->GetQueuedCount();
        ASSERT_GE(QueuedConnection::kPollBudget, before - left) << "poll " << polls;
        before = left;
        if (left == 0) break;
    }
    EXPECT_GE(polls, (int)crowd.size() / QueuedConnection::kPollBudget - 1);

    EXPECT_EQ(50000, rig.lobby->GetRoomUserCount());
    EXPECT_EQ(Rows(inOne), Rows(rig));
    UserListGrid* g = rig.lobby->GetUsersGrid();
    for (int r = 0; r < g->GetItemCount(); r += 499)
        EXPECT_EQ(r, g->FindUserRow(g->GetRowUser(r)->key)) << r;
    EXPECT_EQ(-1, g->FindUserRow(UserKey(1000, 6)));

    // Leaving keeps the lookup right for the rows that move up.
    for (int i = 0; i < 50000; i += 50) {
        Msg left;
        left.K(UserKey(1000 + i, i % 7)).S(u"");
        rig.Deliver(UserLeft, left);
    }
    for (int r = 0; r < g->GetItemCount(); r += 211)
        EXPECT_EQ(r, g->FindUserRow(g->GetRowUser(r)->key)) << r;
    EXPECT_EQ(nullptr, g->GetUser(1000, 0));
    EXPECT_NE(nullptr, g->GetUser(1001, 1));
}

// A users list longer than one request can carry is asked for in requests that each fit a frame: every row
// once, in row order, the visible rows first.
TEST(LobbyBusyRoom, TheInformationOfALongUsersListIsAskedForInRequestsThatFitAFrame) {
    LobbyRig rig;
    rig.Activate();
    rig.Take();
    Msg m;
    const int users = 20000;
    m.I(users + 1).K(LobbyRig::kOwn).I(0).I(0);
    for (int i = 0; i < users; ++i)
        m.K(UserKey(500 + i, 3)).I(0).I(0);
    rig.Deliver(UsersList, m); // more than one frame of ours would carry; a server's list may be long
    rig.Tick();
    const std::vector<Sent> sent = rig.Take(UserInfoRequest);
    ASSERT_GE(sent.size(), 3u);
    int row = 0;
    for (const Sent& s : sent) {
        EXPECT_LE((int)s.payload.size(), QueuedConnection::kMaxPayload);
        ASSERT_EQ(1 + 2 * s.Int(0), s.Ints());
        for (int k = 0; k < s.Int(0); ++k, ++row)
            ASSERT_EQ(rig.lobby->GetUsersGrid()->GetRowUser(row)->key.word0, s.Int(2 + 2 * k)) << row;
    }
    EXPECT_EQ(users + 1, row);
    EXPECT_EQ(rig.lobby->GetUsersGrid()->GetLineNum(), sent[0].Int(0));
}
