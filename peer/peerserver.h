#pragma once

class TcpConnection;

// The peer's listening socket on the loopback interface.
class PeerServer {
public:
    PeerServer();
    ~PeerServer();
    PeerServer(const PeerServer&) = delete;
    PeerServer& operator=(const PeerServer&) = delete;

    // Listens on 127.0.0.1:port (0 picks a free port). The port listened on, -1 on failure.
    int Listen(int port);
    // The next client within waitMs (real time), or NULL.
    TcpConnection* Accept(int waitMs);
    void Stop();

private:
    int fd;
};
