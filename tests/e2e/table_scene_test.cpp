// From the lobby to the table as the host runs it: a scenario that joins a table reaches the table and shows
// it, and a connection lost at the table ends the application with the settings saved. (The whole session,
// also over TCP, is table_session_test's.)
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "hostfixture.h"

namespace {

// Distinct colours in a region: a drawn table has many.
int Colours(const Shot& s, int x0, int y0, int x1, int y1) {
    std::vector<bool> seen(65536);
    int n = 0;
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x)
            if (!seen[s.At(x, y)]) seen[s.At(x, y)] = true, ++n;
    return n;
}

class TableRun : public HostFixture {};

TEST_F(TableRun, JoinsFromTheLobbyShowsTheTableAndEndsSavedWhenTheServerGoes) {
    // Select on the first table once the lobby runs; OK on the connection-lost notice.
    const std::string keys = Write("join.keys", "262 key select\n700 key soft1\n");
    const std::string save = work + "/save";
    const ChildProcess::Result r =
        RunHost({"--scenario", SourcePath("tests/e2e/table_join.scn"), "--keys", keys, "--user", "1001,7",
                 "--name", "Ann", "--save", save, "--frames", "1200", "--shots", work + "/shots", "--shot-at",
                 "300,450", "--log", work + "/traffic.log"});
    ASSERT_EQ(0, r.status) << r.err;
    EXPECT_NE(std::string::npos, r.err.find(" table")) << r.err;

    // The table joined and said it was ready, in that order, after the lobby's join request.
    const std::string log = ChildProcess::ReadFile(work + "/traffic.log");
    const size_t join = log.find("send 0x00001001");
    const size_t ready = log.find("send 0xe0001013");
    ASSERT_NE(std::string::npos, join) << log;
    ASSERT_NE(std::string::npos, ready);
    EXPECT_LT(log.find("send 0xe0001003"), join);
    EXPECT_LT(join, ready);

    // On screen: the felt with both seats. Ann (the own user) sits on server seat 1, so she is at the bottom
    // and Bob, on server seat 0, three seats on: on the right.
    const Shot table = ReadShot(work + "/shots", 450);
    ASSERT_FALSE(table.px.empty());
    EXPECT_GT(Colours(table, 0, 0, 239, 279), 300) << "a drawn table, not a flat screen";
    const Shot loading = ReadShot(work + "/shots", 300);
    ASSERT_FALSE(loading.px.empty());
    int changed = 0;
    for (int y = 200; y < 240; ++y)
        for (int x = 100; x < 160; ++x)
            changed += table.At(x, y) != loading.At(x, y);
    EXPECT_GT(changed, 200) << "the own seat's panel and name stand where the loading screen was";
    // Texts are white or accent pixels inside the seat panels: Ann's name right of her anchor (79, 216).
    auto text = [&](int x0, int y0, int x1, int y1) {
        int n = 0;
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x)
                n += table.At(x, y) == 0xFFFF;
        return n;
    };
    EXPECT_GT(text(109, 217, 163, 226), 8) << "Ann's name";
    EXPECT_GT(text(171, 142, 225, 151), 8) << "Bob's name right of his anchor (141, 141)";

    // The loss ended the application through the notice's key: the settings were written.
    EXPECT_TRUE(std::filesystem::exists(save + "/Q72Cobalt/GameSave.cfg")) << r.err;
}

} // namespace

