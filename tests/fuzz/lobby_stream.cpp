// Feeds a sequence of server messages, with some input and time between them, into a running lobby through
// its loopback connection: the room's state after any order of any messages, whole, cut or hostile.
//
// Input: one flags byte (bit 0 bot mode, bit 1 language 2, bit 2 no audio), then records until the end:
//   K  LL LL  payload   a message of kind K (0 .. kCodeCount - 1, larger values wrap), LL the payload length
//   F0 CCCCCCCC LL LL payload   a message with a code of its own
//   F1 key                      a key press (key modulo 8)
//   F2 XX XX YY YY              a pointer press
//   F3                          sixty frames, then a drawn frame
// Lengths are little-endian and cut to what is left. After every record one frame runs.
//
// Checks: nothing crashes or reads outside a buffer (sanitizers), and the records stay consistent: the tables
// list keeps its rows, the own user stays the first row and listed once, the room's user count is never
// negative, the log holds no more lines than it keeps.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "appdata.h"
#include "fakeengine.h"
#include "lobbylayout.h"
#include "lobbyui.h"
#include "loopbackconnection.h"
#include "roomprotocol.h"
#include "roomuser.h"
#include "tablelistgrid.h"
#include "userlistgrid.h"

namespace {

const unsigned int kCodes[] = {RoomLoginReply, JoinTableReply, TablesSnapshot, UsersList,     UserInfoList,
                               UserInfo,       RankList,       ChatMessage,    BalanceUpdate, ExchangeResult,
                               UserPage,       BlockedBy,      UnblockedBy,    OwnRankValue,  PagesInfo,
                               UserEntered,    UserLeft,       UserSat,        UserStood,     GameStart,
                               TablePlaying,   TableWaiting,   ChipsUpdate,    Ping,          Pong,
                               PingNotice,     PlayerLeft,     0x00010006u,    0xe0009999u};
const int kCodeCount = (int)(sizeof kCodes / sizeof kCodes[0]);

void Check(bool ok) {
    if (!ok) std::abort();
}

class ServerSink : public ConnectionListener {
public:
    int OnConnectionMessage(int, const void*, int) override { return 0; }
};

class Owner : public SceneBase {
public:
    void Free() override {}
    void Releasei() override {}
    void GetInfo(AppInfo*) override {}
    int Init(TOVEngine*, SceneBase*) override { return 0; }
};

struct Reader {
    const uint8_t* p;
    size_t left;
    bool Byte(unsigned* out) {
        if (!left) return false;
        *out = *p++;
        --left;
        return true;
    }
    unsigned U16() {
        unsigned lo = 0, hi = 0;
        Byte(&lo);
        Byte(&hi);
        return lo | hi << 8;
    }
    unsigned U32() {
        unsigned v = U16();
        return v | U16() << 16;
    }
};

void CheckConsistent(LobbyUI* lobby, int maxTables, int maxLines) {
    Check(lobby->GetTablesGrid()->GetItemCount() == maxTables);
    Check(lobby->GetUsersGrid()->GetRowUser(0) == lobby->GetOwnUser());
    Check(lobby->GetUsersGrid()->FindUserRow(lobby->GetOwnUser()->key) == 0);
    Check(lobby->GetRoomUserCount() >= 0);
    Check(lobby->GetInfoLog().GetSize() <= (maxLines > 1 ? maxLines : 1));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Reader in{data, size};
    unsigned flags = 0;
    in.Byte(&flags);

    FakeEngine engine;
    engine.dataFolder = TOVString::FromUtf8((std::string(TOV_GAME_DIR) + "/").c_str());
    engine.hasAudio = !(flags & 4);
    AppData app;
    app.engine = &engine;
    app.dataFolder = engine.dataFolder;
    app.canvas = &engine.canvas;
    app.language = (flags & 2) ? 2 : 1;
    app.botMode = flags & 1;
    app.ownKey = UserKey(1001, 7);
    app.ownName = u"Ann";
    LoopbackConnection *client = nullptr, *server = nullptr;
    LoopbackConnection::CreatePair(&client, &server);
    ServerSink sink;
    server->Register(14, &sink);
    server->Register(0, &sink);
    app.connection = client;

    Owner owner;
    LobbyUI* lobby = LobbyUI::Create(&app);
    lobby->Init(&engine, &owner);
    auto frame = [&]() {
        engine.now += 20;
        lobby->Update(engine.now / 20);
        server->Poll();
    };
    while (lobby->GetState() == LobbyUI::kFadingIn)
        frame();
    const int maxTables = lobby->GetLayout()->tableList.maxTable;
    const int maxLines = lobby->GetLayout()->infoArea.num;

    unsigned kind;
    while (in.Byte(&kind)) {
        if (kind == 0xF1) {
            unsigned key = 0;
            in.Byte(&key);
            lobby->HandleMsg(KeyPress, key % 8);
        } else if (kind == 0xF2) {
            const unsigned x = in.U16(), y = in.U16();
            lobby->HandleMsg(PointerDown, (x & 0xFFFF) | (y & 0xFFFF) << 16);
        } else if (kind == 0xF3) {
            for (int i = 0; i < 60; ++i)
                frame();
            lobby->Render();
        } else {
            const unsigned code = kind == 0xF0 ? in.U32() : kCodes[kind % kCodeCount];
            unsigned length = in.U16();
            if (length > in.left) length = (unsigned)in.left;
            server->Send(code, length ? in.p : nullptr, (int)length);
            in.p += length;
            in.left -= length;
        }
        frame();
        CheckConsistent(lobby, maxTables, maxLines);
    }
    lobby->Render();

    lobby->Release();
    client->Close();
    client->Release();
    server->Close();
    server->Release();
    app.ReleaseLobbyResources();
    return 0;
}
