// tovhost over TCP against tovpeer started as a separate process on a free port.
#include <gtest/gtest.h>

#include <cstdio>
#include <ctime>
#include <fstream>
#include <string>

#include "hostfixture.h"

using TcpPeer = HostFixture;

TEST_F(TcpPeer, TheHostConnectsAndThePeerPlaysItsScenarioToTheEnd) {
    // Only sends: whatever the client says is taken in and dropped, so this holds for any lobby.
    std::string scn = Write("tcp.scn", "send 0xF0000001 i:1 s:\"hello\"\nwait-ms 50\nsend 0xF0000002\n");
    ChildProcess peer;
    int port = 0;
    ASSERT_NO_FATAL_FAILURE(StartPeer(peer, scn, {"--accept-ms", "60000", "--linger-ms", "3000"}, &port));

    // Paced, so the host is still there while the peer sends; in frames of 100 ms the logo is over by frame
    // 36 and the lobby polls, so what was sent is taken in.
    ChildProcess::Result r = RunHost({"--connect", Address(port), "--pace", "--frame-ms", "100", "--frames",
                                      "45", "--log", work + "/traffic.log"});
    EXPECT_EQ(3, r.status) << r.err; // the peer hung up after its linger
    EXPECT_NE(std::string::npos, r.err.find("the connection is gone")) << r.err;
    EXPECT_EQ(0, peer.Wait(60000)) << ChildProcess::ReadFile(work + "/peer.err");
    const std::string log = ChildProcess::ReadFile(work + "/traffic.log");
    EXPECT_NE(std::string::npos, log.find("send 0xe0001001 ")) << log; // the login went out
    EXPECT_NE(std::string::npos, log.find("recv 0xf0000001 20 0100000005000000680065006c006c006f000000"))
        << log;
    EXPECT_NE(std::string::npos, log.find("recv 0xf0000002 0 -")) << log;
}

TEST_F(TcpPeer, ARefusedConnectionIsALossNotACrash) {
    // Bind nothing: a port the peer listened on and then left.
    std::string scn = Write("empty.scn", "# nothing\n");
    ChildProcess peer;
    int port = 0;
    ASSERT_NO_FATAL_FAILURE(StartPeer(peer, scn, {"--accept-ms", "1"}, &port));
    peer.Wait(60000); // gone: nobody listens there any more
    ChildProcess::Result r = RunHost({"--connect", Address(port), "--frames", "300"});
    EXPECT_EQ(3, r.status) << r.err;
    EXPECT_EQ(std::string::npos, r.err.find("AddressSanitizer")) << r.err;
    const size_t lost = r.err.find("connection: lost");
    EXPECT_NE(std::string::npos, lost) << r.err;
    EXPECT_EQ(lost, r.err.rfind("connection: lost")) << r.err; // once
}
