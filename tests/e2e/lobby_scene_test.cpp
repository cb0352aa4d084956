// The lobby as the host runs it with the lobby scenario: the login during the logo's hold, the room's lists
// on screen, chat and notices in the information log; in process and over TCP against tovpeer.
#include <gtest/gtest.h>

#include <cstdio>
#include <ctime>
#include <string>
#include <vector>

#include "appdata.h"
#include "duvuwsengine.h"
#include "hostfixture.h"
#include "lobbylayout.h"
#include "tovcanvas.h"
#include "tovimage.h"
#include "tovstring.h"

namespace {

// The game's own package and layout, to know what the screen must show and where.
class GameData {
public:
    GameData() {
        app.dataFolder = TOVString::FromUtf8((std::string(TOV_GAME_DIR) + "/").c_str());
        engine = DUVUWSEngine::Create();
        loaded = engine->LoadPackage(app.dataFolder + u"LobbyUI.UWP");
        layout = LobbyLayout::Create(&app);
        layout->ReadAll();
    }
    ~GameData() {
        layout->Destroy();
        engine->Release();
    }
    // An opaque pixel of an image of the package: its offset in the image and its colour.
    bool OpaquePixel(unsigned int key, int* dx, int* dy, unsigned short* colour) {
        TOVImage* img = engine->GetImage(key);
        if (!img) return false;
        for (int y = 0; y < img->height; ++y)
            for (int x = 0; x < img->width; ++x) {
                const int i = y * img->width + x;
                if (img->GetAlpha() && img->GetAlpha()[i] != 255) continue;
                *dx = x, *dy = y, *colour = img->GetPixels()[i];
                return true;
            }
        return false;
    }
    TOVImage* Image(unsigned int key) { return engine->GetImage(key); }

    AppData app;
    DUVUWSEngine* engine;
    LobbyLayout* layout;
    int loaded;
};

// Pixels of a colour in a box of the shot.
int Count(const Shot& s, int x0, int y0, int x1, int y1, unsigned short colour) {
    int n = 0;
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x)
            n += s.At(x, y) == colour;
    return n;
}

void ExpectNoReports(const std::string& err) {
    for (const char* bad : {"ERROR: AddressSanitizer", "runtime error:", "LeakSanitizer", "Segmentation"})
        EXPECT_EQ(std::string::npos, err.find(bad)) << err;
}

// What every run of the lobby scenario must show at its end.
void ExpectTheLobbyOnScreen(const Shot& shot, GameData& data) {
    ASSERT_FALSE(shot.px.empty());
    const LobbyLayout::UserList& ul = data.layout->userList;
    const LobbyLayout::TableList& tl = data.layout->tableList;

    // The users list: Ann, then the waiting Bob and Cara with their status icons at the rows' top-left
    // corners (the own user's icon depends on the host's friends, so it is not probed).
    struct Row {
        int row;
        unsigned int icon;
    } rows[] = {{1, 0xE3C9B665u /* waiting, kind 0 */}, {2, 0x0420B06Du /* waiting, kind 1 */}};
    for (const Row& r : rows) {
        int dx, dy;
        unsigned short colour;
        ASSERT_TRUE(data.OpaquePixel(r.icon, &dx, &dy, &colour)) << std::hex << r.icon;
        EXPECT_EQ(colour, shot.At(ul.x + dx, ul.y + r.row * ul.lineHeight + dy)) << "row " << r.row;
    }

    // Table id 3 (item 3: second row, second column) seats Eve at seat 0, left of its centre.
    TOVImage* eve = data.Image(0xF27E2E56u);
    ASSERT_NE(nullptr, eve);
    int dx, dy;
    unsigned short colour;
    ASSERT_TRUE(data.OpaquePixel(0xF27E2E56u, &dx, &dy, &colour));
    const int vx = tl.rectX / tl.row, vy = tl.lineHeight;
    const int ex = tl.x + vx + tl.offset1X - eve->width / 2 - (tl.offset2X + eve->width / 2);
    const int ey = tl.y + vy + tl.offset1Y - eve->height / 2;
    EXPECT_EQ(colour, shot.At(ex + dx, ey + dy)) << "Eve's seat icon";

    // The information log: the newest line, the invitation, on the bottom row in the notice colour; Cara's
    // chat preset (kind 3) two rows above it in its own colour.
    const LobbyLayout::InfoArea& ia = data.layout->infoArea;
    const int bottom = ia.y + (ia.show - 1) * 12;
    const unsigned short notice = TOVCanvas::FromRgb24(0xABC6F7);
    EXPECT_GT(Count(shot, ia.x + 2, bottom, ia.x + ia.rectX, bottom + 9, notice), 40) << "the invitation";
    EXPECT_GT(Count(shot, ia.x + 2, bottom - 24, ia.x + ia.rectX, bottom - 15, 0xF64C), 20)
        << "Cara's preset";
}

} // namespace

using LobbyRun = HostFixture;

TEST_F(LobbyRun, LogsInDuringTheLogoAndShowsTheRoom) {
    GameData data;
    ASSERT_EQ(0, data.loaded);
    const std::string shots = work + "/shots";
    ChildProcess::Result r =
        RunHost({"--scenario", SourcePath("data/scenarios/lobby.scn"), "--user", "1001,7", "--name", "Ann",
                 "--frames", "500", "--shots", shots, "--shot-at", "499", "--log", work + "/traffic.log"});
    ASSERT_EQ(0, r.status) << r.err;
    EXPECT_EQ(std::string::npos, r.err.find("the peer failed")) << r.err;
    ExpectNoReports(r.err);

    std::vector<LogLine> log = ReadLog(work + "/traffic.log");
    const LogLine* login = Find(log, "send", "0xe0001001");
    const LogLine* reply = Find(log, "recv", "0xe0002001");
    const LogLine* users = Find(log, "send", "0xe0001006");
    ASSERT_TRUE(login && reply && users);
    EXPECT_EQ(0, login->frame) << "the lobby logs in as the logo starts";
    // The logo holds from 1500 to 3500 ms; the lobby is run only then, so the reply is taken in there.
    EXPECT_GE(reply->ms, 1500);
    EXPECT_LT(users->ms, 3500);
    const LogLine* pong = Find(log, "send", "0xe0102000");
    ASSERT_NE(nullptr, pong);
    EXPECT_EQ(5, pong->length);
    EXPECT_EQ("0a0b0c0d0e", pong->hex);

    ExpectTheLobbyOnScreen(ReadShot(shots, 499), data);
}

TEST_F(LobbyRun, TheSameRoomOverTcpAgainstThePeer) {
    GameData data;
    ASSERT_EQ(0, data.loaded);
    ChildProcess peer;
    int port = 0;
    ASSERT_NO_FATAL_FAILURE(StartPeer(peer, SourcePath("data/scenarios/lobby.scn"),
                                      {"--accept-ms", "60000", "--linger-ms", "3000"}, &port));
    // Paced: the peer waits in real time, so the host must too.
    const std::string shots = work + "/shots";
    ChildProcess::Result r =
        RunHost({"--connect", Address(port), "--pace", "--user", "1001,7", "--name", "Ann", "--frames", "500",
                 "--shots", shots, "--shot-at", "499", "--log", work + "/traffic.log"});
    ASSERT_EQ(3, r.status) << r.err; // the peer has hung up by the frame limit
    EXPECT_NE(std::string::npos, r.err.find("the connection is gone")) << r.err;
    ExpectNoReports(r.err);
    EXPECT_EQ(0, peer.Wait(60000)) << ChildProcess::ReadFile(work + "/peer.err");
    std::vector<LogLine> log = ReadLog(work + "/traffic.log");
    ASSERT_NE(nullptr, Find(log, "recv", "0xe0002006"));
    const LogLine* pong = Find(log, "send", "0xe0102000");
    ASSERT_NE(nullptr, pong);
    EXPECT_EQ("0a0b0c0d0e", pong->hex);
    ExpectTheLobbyOnScreen(ReadShot(shots, 499), data);
}
