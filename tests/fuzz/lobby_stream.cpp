// Feeds a sequence of server messages, with some input and time between them, into a running lobby through
// its loopback connection: the room's state after any order of any messages, whole, cut or hostile.
//
// Input: one flags byte (bit 0 bot mode, bit 1 language 2, bit 2 no audio), then records until the end:
//   K  LL LL  payload   a message of kind K (0 .. kCodeCount - 1, larger values wrap), LL the payload length
//   F0 CCCCCCCC LL LL payload   a message with a code of its own
//   F1 key                      a key press (key modulo 8)
//   F2 XX XX YY YY              a pointer press
//   F3                          sixty frames (1.2 s; from an input's 33rd on, none: 38 s outlast every
//                               timer of the lobby); an input with one ends with a drawn frame (the only
//                               drawing)
//   F4 N                        the next message is sent 4 x (N + 1) times before the frame
// Lengths are little-endian and cut to what is left. After every record one frame runs.
//
// One lobby per flags value is built once, the first time, and started over (RestartRoom) on a fresh
// connection, with the application data and the clock as they were after its first fade-in; every input
// starts it over again when it ends, so that what it built is freed within its own run.
//
// Drawing is the dearest step under the sanitizers: an input draws once, at its end, whatever state its
// messages left.
//
// Checks: nothing crashes or reads outside a buffer (sanitizers), and the records stay consistent: the tables
// list keeps its rows, the own key is listed once at most and the lobby keeps its own record, the room's user
// count is never negative, the log holds no more lines than it keeps and its view index stays within its
// lines, and one poll delivers no more than the connection's budget.
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include "appdata.h"
#include "fakeengine.h"
#include "tovfont.h"
#include "lobbylayout.h"
#include "lobbyui.h"
#include "loopbackconnection.h"
#include "queuedconnection.h"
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

// Counts what arrives, so that a frame's deliveries can be told from what is still queued.
class ArrivalCounter : public ConnectionTap {
public:
    int arrived = 0;
    void OnTapMessage(int direction, unsigned int, const void*, int) override { arrived += direction == kReceived; }
};

void CheckConsistent(LobbyUI* lobby, int maxTables, int maxLines) {
    Check(lobby->GetTablesGrid()->GetItemCount() == maxTables);
    // The server may list the own user as gone and back: its key has one row at most, and the lobby's own
    // record outlives its row.
    UserListGrid* users = lobby->GetUsersGrid();
    RoomUser* own = lobby->GetOwnUser();
    Check(own != nullptr);
    int ownRows = 0;
    for (int r = 0; r < users->GetItemCount(); ++r)
        ownRows += users->GetRowUser(r)->key == own->key;
    Check(ownRows <= 1);
    const int ownRow = users->FindUserRow(own->key);
    Check((ownRow >= 0) == (ownRows == 1));
    Check(own->listRow < 0 || users->GetRowUser(own->listRow) == own);
    Check(lobby->GetRoomUserCount() >= 0);
    const int lines = lobby->GetInfoLog().GetSize();
    Check(lines <= (maxLines > 1 ? maxLines : 1));
    Check(lines == 0 ? lobby->GetInfoLast() == -1 : lobby->GetInfoLast() >= 0 && lobby->GetInfoLast() < lines);
}

// A lobby built once, with all it stands on.
struct Room {
    FakeEngine engine;
    AppData app;
    LoopbackConnection* client = nullptr;
    LoopbackConnection* server = nullptr;
    ServerSink sink;
    ArrivalCounter arrivals;
    Owner owner;
    LobbyUI* lobby = nullptr;
    int startNow = 0;
    unsigned long fontColours[AppData::kFontCount] = {};

    explicit Room(unsigned flags) {
        engine.dataFolder = TOVString::FromUtf8((std::string(TOV_GAME_DIR) + "/").c_str());
        engine.hasAudio = !(flags & 4);
        app.engine = &engine;
        app.dataFolder = engine.dataFolder;
        app.canvas = &engine.canvas;
        app.language = (flags & 2) ? 2 : 1;
        app.botMode = flags & 1;
        app.ownKey = UserKey(1001, 7);
        app.ownName = u"Ann";
        Connect();
        lobby = LobbyUI::Create(&app);
        lobby->Init(&engine, &owner);
        while (lobby->GetState() == LobbyUI::kFadingIn)
            Frame();
        startNow = engine.now;
        for (int i = 0; i < AppData::kFontCount; ++i)
            if (app.fonts[i]) fontColours[i] = app.fonts[i]->GetColor();
    }
    ~Room() {
        lobby->Release();
        Disconnect();
        app.ReleaseLobbyResources();
    }
    void Connect() {
        LoopbackConnection::CreatePair(&client, &server);
        server->Register(14, &sink);
        server->Register(0, &sink);
        client->SetTap(&arrivals);
        app.connection = client;
    }
    void Disconnect() {
        client->Close();
        client->Release();
        server->Close();
        server->Release();
        client = server = nullptr;
    }
    void Frame() {
        engine.now += 20;
        lobby->Update(engine.now / 20);
        server->Poll();
    }
    // What the room's messages change in the application data goes back to how a new lobby finds it.
    void Restart() {
        engine.TakeClock();
        engine.now = startNow;
        engine.audio.sounds.clear();
        engine.queries.clear();
        engine.plugIns.asked.clear();
        for (int i = 0; i < AppData::kFontCount; ++i)
            if (app.fonts[i]) app.fonts[i]->SetColor(fontColours[i]); // the log's notices recolour one
        Disconnect();
        Connect();
        app.allCash = app.tableChips = app.balance = app.exchangeRate1 = app.exchangeRate2 = 0;
        app.tableId = app.tableLoadStep = app.tableFee = app.disconnected = 0;
        app.chipsRequired = 1;
        for (int& t : app.levelThresholds)
            t = 0;
        app.blockedUsers.RemoveAll();
        app.blockedBy.RemoveAll();
        app.noticePageUrl = TOVString();
        app.serverPagePath = TOVString();
        lobby->RestartRoom();
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Reader in{data, size};
    unsigned flags = 0;
    in.Byte(&flags);
    static std::unique_ptr<Room> rooms[8];
    std::unique_ptr<Room>& slot = rooms[flags & 7];
    if (!slot) {
        slot.reset(new Room(flags & 7));
        slot->Restart();
    }
    Room& room = *slot;
    room.engine.TakeClock(); // the last input may have run another flags value's lobby
    LobbyUI* lobby = room.lobby;
    const int maxTables = lobby->GetLayout()->tableList.maxTable;
    const int maxLines = lobby->GetLayout()->infoArea.num;
    auto frame = [&]() {
        const int queued = room.client->GetQueuedCount();
        room.arrivals.arrived = 0;
        room.Frame();
        Check(queued + room.arrivals.arrived - room.client->GetQueuedCount() <= QueuedConnection::kPollBudget);
    };

    unsigned kind;
    unsigned repeat = 1;
    bool draw = false;
    enum { kLongWaits = 32 };
    int longWaits = 0;
    while (in.Byte(&kind)) {
        if (kind == 0xF1) {
            unsigned key = 0;
            in.Byte(&key);
            lobby->HandleMsg(KeyPress, key % 8);
        } else if (kind == 0xF2) {
            const unsigned x = in.U16(), y = in.U16();
            lobby->HandleMsg(PointerDown, (x & 0xFFFF) | (y & 0xFFFF) << 16);
        } else if (kind == 0xF3) {
            // A chain of these is what made inputs a hundred times slower than the rest, for no new state.
            if (longWaits++ < kLongWaits)
                for (int i = 0; i < 60; ++i)
                    frame();
            draw = true;
        } else if (kind == 0xF4) {
            unsigned n = 0;
            in.Byte(&n);
            repeat = 4 * (n + 1);
            continue;
        } else {
            const unsigned code = kind == 0xF0 ? in.U32() : kCodes[kind % kCodeCount];
            unsigned length = in.U16();
            if (length > in.left) length = (unsigned)in.left;
            for (unsigned i = 0; i < repeat; ++i)
                room.server->Send(code, length ? in.p : nullptr, (int)length);
            repeat = 1;
            in.p += length;
            in.left -= length;
        }
        frame();
        CheckConsistent(lobby, maxTables, maxLines);
    }
    if (draw) lobby->Render();
    // Balanced allocations within the run: libFuzzer runs an input again, looking for a leak, whenever it
    // allocated more than it freed.
    room.Restart();
    return 0;
}
