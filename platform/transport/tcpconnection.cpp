/*
 * Carries framed messages over one non-blocking TCP socket, so that sending, polling and closing
 * do not wait on the peer. Transmit appends frames to output, which Flush writes from outputStart
 * on; ReadAvailable passes received bytes through the decoder and hands finished frames to Arrive.
 * state goes from kConnecting to kOpen to kDown and never back, and Pump tests it before each step
 * because the step before may have ended in Fail. Fail is where a loss is marked; Shutdown ends
 * the transport without marking one itself.
 */
#include "tcpconnection.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <ctime>
#include <unistd.h>

#include "tovdebug.h"

namespace {
void PrepareSocket(int fd) {
    int flags = fcntl(fd, F_GETFL, 0);
    if (flags >= 0) fcntl(fd, F_SETFL, flags | O_NONBLOCK);
    int one = 1;
    // Small frames leave at once instead of waiting for earlier data to be acknowledged.
    setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
    // A half-open connection (the server's host gone, a cable pulled) never says so: let the system probe.
    setsockopt(fd, SOL_SOCKET, SO_KEEPALIVE, &one, sizeof one);
    int idle = TcpConnection::kKeepAliveIdleS, interval = TcpConnection::kKeepAliveIntervalS,
        probes = TcpConnection::kKeepAliveProbes;
    // On an idle connection a vanished peer is found after about 30 + 3 * 10 = 60 seconds.
    setsockopt(fd, IPPROTO_TCP, TCP_KEEPIDLE, &idle, sizeof idle);
    setsockopt(fd, IPPROTO_TCP, TCP_KEEPINTVL, &interval, sizeof interval);
    setsockopt(fd, IPPROTO_TCP, TCP_KEEPCNT, &probes, sizeof probes);
}

// The monotonic clock does not jump when the wall clock is set, so frame time limits hold. 12 s
// and 345678901 ns give 12345.
long long MonotonicMs(void*) {
    struct timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return (long long)ts.tv_sec * 1000 + ts.tv_nsec / 1000000;
}
} // namespace

TcpConnection::TcpConnection(int fd, int state)
    : fd(fd), state(state), outputStart(0), clock(MonotonicMs), clockContext(nullptr), frameOpen(0),
      frameOpenedAt(0) {}

void TcpConnection::SetClock(Clock clock, void* context) {
    this->clock = clock ? clock : MonotonicMs;
    clockContext = clock ? context : nullptr;
}

long long TcpConnection::Now() {
    return clock(clockContext);
}

TcpConnection::~TcpConnection() {
    // The base destructor could no longer reach this class's Shutdown, so the socket is closed
    // here. After an earlier Close, fd is already -1.
    Shutdown();
}

TcpConnection* TcpConnection::Connect(const char* host, int port) {
    if (!host || port <= 0 || port > 65535) return nullptr;
    char service[16];
    std::snprintf(service, sizeof service, "%d", port);
    addrinfo hints;
    std::memset(&hints, 0, sizeof hints);
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    if (getaddrinfo(host, service, &hints, &found) != 0 || !found) return nullptr;

    int fd = socket(found->ai_family, found->ai_socktype | SOCK_CLOEXEC, found->ai_protocol);
    if (fd < 0) {
        freeaddrinfo(found);
        return nullptr;
    }
    // Must come before connect, which would otherwise wait for the handshake.
    PrepareSocket(fd);
    int rc = connect(fd, found->ai_addr, found->ai_addrlen);
    // errno is saved first because freeaddrinfo may change it.
    int err = rc == 0 ? 0 : errno;
    freeaddrinfo(found);

    TcpConnection* c = new TcpConnection(fd, rc == 0 ? kOpen : kConnecting);
    // EINPROGRESS is the normal answer here, and FinishConnect takes over from there. After any
    // other error the caller still gets an object, already down, so that the loss is reported from
    // Poll.
    if (rc != 0 && err != EINPROGRESS) c->Fail(std::strerror(err));
    return c;
}

TcpConnection* TcpConnection::FromSocket(int fd) {
    if (fd < 0) return nullptr;
    PrepareSocket(fd);
    return new TcpConnection(fd, kOpen);
}

// Only the first reason counts; later calls return at once. Unsent output is thrown away, but
// messages already handed to Arrive are left alone.
void TcpConnection::Fail(const char* why) {
    if (state == kDown) return;
    char line[160];
    std::snprintf(line, sizeof line, "connection: lost (%s)\n", why);
    TOVDebug::OutputA(line);
    state = kDown;
    if (fd >= 0) {
        close(fd);
        fd = -1;
    }
    output.clear();
    outputStart = 0;
    MarkLost();
}

int TcpConnection::Transmit(unsigned int code, const unsigned char* data, int length) {
    if (state == kDown) return 0;
    // Checked before anything is appended, so output never holds part of a frame. With 1048000
    // bytes waiting, a payload of 600 passes the limit of 1048576 even without its header.
    if (GetPendingOutputBytes() + FrameDecoder::kHeader + length > kMaxPendingOutput) {
        Fail("the server reads nothing");
        return 0;
    }
    if (outputStart > 0 && outputStart == output.size()) {
        output.clear();
        outputStart = 0;
    }
    unsigned char header[FrameDecoder::kHeader];
    FrameDecoder::WriteHeader(code, (unsigned int)length, header);
    output.insert(output.end(), header, header + FrameDecoder::kHeader);
    if (length > 0) output.insert(output.end(), data, data + length);
    // While connecting, frames only gather in output; Pump writes them once the socket is open.
    // Flush may fail, hence the fresh look at state below.
    if (state == kOpen) Flush();
    return state != kDown;
}

void TcpConnection::Flush() {
    while (state == kOpen && outputStart < output.size()) {
        // MSG_NOSIGNAL turns a write to a closed connection into an error; the default action of
        // SIGPIPE would end the process.
        ssize_t n = send(fd, output.data() + outputStart, output.size() - outputStart, MSG_NOSIGNAL);
        if (n > 0) {
            outputStart += (size_t)n;
        } else if (n < 0 && errno == EINTR) {
            continue;
        } else if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            break;
        } else {
            Fail(n < 0 ? std::strerror(errno) : "write refused");
            return;
        }
    }
    if (outputStart == output.size()) {
        output.clear();
        outputStart = 0;
    } else if (outputStart > 65536) {
        // Moving the rest to the front costs a copy, so it waits until more than 64 KiB are
        // written. With 70000 of 100000 bytes sent, 30000 move; with 40000 sent, nothing does.
        output.erase(output.begin(), output.begin() + (long)outputStart);
        outputStart = 0;
    }
}

void TcpConnection::FinishConnect() {
    pollfd p;
    p.fd = fd;
    p.events = POLLOUT;
    p.revents = 0;
    // A timeout of 0 only asks; without an answer the state stays kConnecting until the next Pump.
    int rc = poll(&p, 1, 0);
    if (rc == 0) return;
    if (rc < 0) {
        if (errno != EINTR) Fail(std::strerror(errno));
        return;
    }
    int err = 0;
    socklen_t len = sizeof err;
    // Poll also wakes for a refused connect, so only SO_ERROR tells success from failure.
    if (getsockopt(fd, SOL_SOCKET, SO_ERROR, &err, &len) != 0) err = errno;
    if (err != 0) {
        Fail(std::strerror(err));
        return;
    }
    state = kOpen;
}

void TcpConnection::ReadAvailable(long long now) {
    unsigned char chunk[16384];
    while (state == kOpen && GetQueuedBytes() < kMaxQueuedInput) {
        ssize_t n = recv(fd, chunk, sizeof chunk, 0);
        if (n < 0) {
            if (errno == EINTR) continue;
            if (errno != EAGAIN && errno != EWOULDBLOCK) Fail(std::strerror(errno));
            return;
        }
        int sound = n == 0 ? 1 : decoder.Feed(chunk, (int)n);
        // Frames that came whole before a bad header or the end of the stream are still delivered.
        unsigned int code;
        const unsigned char* payload;
        int length;
        int completed = 0;
        while (decoder.Next(&code, &payload, &length)) {
            Arrive(code, payload, length);
            completed = 1;
        }
        if (!sound) {
            Fail("a frame above 64 KiB");
            return;
        }
        if (n == 0) {
            Fail(GetPendingInputBytes() > 0 ? "closed inside a frame" : "closed by the server");
            return;
        }
        // The time limit counts from the first byte of the frame that is still open.
        if (decoder.GetBufferedBytes() == 0) {
            frameOpen = 0;
        } else if (!frameOpen || completed) {
            // Further bytes of the same frame do not move its start: one begun at 1000 ms fails at
            // 31000 even if bytes trickle in. A frame completed in this chunk means the remainder
            // belongs to a newer one, which gets its own full time.
            frameOpen = 1;
            frameOpenedAt = now;
        }
    }
}

void TcpConnection::Pump() {
    if (state == kDown) return;
    const long long now = Now();
    if (state == kConnecting) FinishConnect();
    if (state == kOpen) Flush();
    // Reading stops while the queue is full (a listener keeps asking for the same message again), so a
    // flooding server is held back by the socket instead of by our memory. The time we do not read is not
    // the server's fault: the open frame's clock starts again.
    if (state == kOpen && GetQueuedBytes() >= kMaxQueuedInput) {
        if (frameOpen) frameOpenedAt = now;
        return;
    }
    if (state == kOpen) ReadAvailable(now);
    // Tested after reading, so bytes already waiting in the socket can still complete the frame.
    if (state == kOpen && frameOpen && now - frameOpenedAt >= kFrameTimeoutMs)
        Fail("a frame not completed in time");
}

void TcpConnection::Shutdown() {
    if (fd >= 0) {
        // Give the last frames a chance to leave; never wait for it.
        if (state == kOpen) Flush();
        // If Flush ended in Fail, fd is already closed and -1, and this call merely returns an
        // error.
        close(fd);
        fd = -1;
    }
    state = kDown;
    output.clear();
    outputStart = 0;
}
