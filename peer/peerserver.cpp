/*
 * Accepts TCP clients from the same machine on one listening socket, kept in fd with -1 for none.
 * Listen has to succeed before Accept can return a client; Stop closes the socket and resets fd,
 * so it can be repeated.
 */
#include "peerserver.h"

#include <arpa/inet.h>
#include <cerrno>
#include <cstring>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include "tcpconnection.h"

PeerServer::PeerServer() : fd(-1) {}

PeerServer::~PeerServer() {
    Stop();
}

int PeerServer::Listen(int port) {
    Stop();
    if (port < 0 || port > 65535) return -1;
    fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return -1;
    int one = 1;
    setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
    sockaddr_in a;
    std::memset(&a, 0, sizeof a);
    a.sin_family = AF_INET;
    a.sin_port = htons((unsigned short)port);
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof a;
    // getsockname writes the bound address back into a, which is how port 0 yields the port that
    // the system picked.
    if (bind(fd, (sockaddr*)&a, sizeof a) != 0 || listen(fd, 4) != 0 ||
        getsockname(fd, (sockaddr*)&a, &len) != 0) {
        Stop();
        return -1;
    }
    return ntohs(a.sin_port);
}

TcpConnection* PeerServer::Accept(int waitMs) {
    if (fd < 0) return nullptr;
    pollfd p;
    p.fd = fd;
    p.events = POLLIN;
    p.revents = 0;
    int rc;
    do {
        rc = poll(&p, 1, waitMs < 0 ? 0 : waitMs);
    } while (rc < 0 && errno == EINTR);
    // A timeout and a failed poll both end as NULL.
    if (rc <= 0) return nullptr;
    int client = accept4(fd, nullptr, nullptr, SOCK_CLOEXEC);
    if (client < 0) return nullptr;
    return TcpConnection::FromSocket(client);
}

void PeerServer::Stop() {
    if (fd >= 0) {
        close(fd);
        fd = -1;
    }
}
