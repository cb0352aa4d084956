// Every message the table reads, as outside input: cut at every length, with hostile list counts and with
// hostile string counts. Payloads are read from exactly sized heap copies, so a read past one shows under the
// sanitizer.
#include <climits>

#include <gtest/gtest.h>

#include "wirecuts.h"
#include "tablewire.h"

using namespace tableproto;
using namespace lobbyproto;

namespace {

INSTANTIATE_TEST_SUITE_P(Table, WireMessage, ::testing::ValuesIn(TableSamples()), SampleName);

// The split count drives a list only above 1; a huge one ends at the end of the payload.
TEST(ShowdownSplit, CountOfOneOrLessReadsNoRecordAndAHugeOneIsBounded) {
    for (int m : {1, 0, -1, INT_MIN}) {
        Payload p;
        p.Int(5).Int(90).Int(2).Int(0).Key(1, 2).Int(0).Int(3).Int(m).Key(9, 9).Int(0).Int(0);
        ByteStream s;
        LoadRoomPayload(s, p.bytes.data(), (int)p.bytes.size());
        ShowdownMsg msg;
        EXPECT_EQ(0, ReadShowdown(s, msg)) << m;
        EXPECT_EQ(m, msg.splitCount);
        EXPECT_EQ(0, msg.split.GetSize());
    }
    Payload p;
    p.Int(5).Int(90).Int(2).Int(0).Key(1, 2).Int(0).Int(3).Int(0x7FFFFFFF).Key(1, 2).Int(0).Int(1);
    ByteStream s;
    LoadRoomPayload(s, p.bytes.data(), (int)p.bytes.size());
    ShowdownMsg msg;
    EXPECT_EQ(-1, ReadShowdown(s, msg));
    ASSERT_EQ(1, msg.split.GetSize());
    EXPECT_TRUE(msg.split[0].key == UserKey(1, 2));
}

} // namespace
