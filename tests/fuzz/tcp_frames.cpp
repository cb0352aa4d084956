// Random byte chunks into the frame decoder, and the same bytes through a TCP-framed connection over a socket
// pair, in uneven writes, on a clock of its own that sometimes jumps past the frame time limit.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>
#include <vector>

#include "framedecoder.h"
#include "fuzzcheck.h"
#include "quietdebug.h"
#include "tcpconnection.h"

using fuzz::Check;

namespace {
struct Sink : ConnectionListener, ConnectionStatusObserver {
    int answer = 0;
    int reports = 0;
    int thisPoll = 0;
    volatile unsigned char last = 0;
    int OnConnectionMessage(int, const void* data, int length) override {
        Check(length >= 0 && length <= FrameDecoder::kMaxPayload && data);
        if (length > 0) last = static_cast<const unsigned char*>(data)[length - 1]; // must be readable
        Check(++thisPoll <= QueuedConnection::kPollBudget);
        answer ^= 1; // every other message is asked for again
        return answer;
    }
    int OnConnectionStatus(int, int, int) override {
        ++reports;
        return 0;
    }
};

void Decode(const uint8_t* data, size_t size) {
    FrameDecoder d;
    std::vector<unsigned char> again; // the frames written back
    size_t at = 0;
    unsigned int seed = size ? data[0] : 0;
    while (at < size) {
        seed = seed * 1103515245u + 12345u;
        size_t n = 1 + (seed >> 16) % 97;
        if (n > size - at) n = size - at;
        int sound = d.Feed(data + at, (int)n);
        at += n;
        unsigned int code;
        const unsigned char* p;
        int len;
        while (d.Next(&code, &p, &len)) {
            Check(len >= 0 && len <= FrameDecoder::kMaxPayload);
            unsigned char h[FrameDecoder::kHeader];
            FrameDecoder::WriteHeader(code, (unsigned int)len, h);
            again.insert(again.end(), h, h + sizeof h);
            again.insert(again.end(), p, p + len);
        }
        if (!sound) break;
    }
    // What came out is the input itself, frame for frame.
    Check(again.size() <= size && (again.empty() || std::memcmp(again.data(), data, again.size()) == 0));
    if (!d.IsBroken()) Check(again.size() + (size_t)d.GetBufferedBytes() == size);
}

void Connection(const uint8_t* data, size_t size) {
    int fds[2];
    if (socketpair(AF_UNIX, SOCK_STREAM, 0, fds) != 0) return;
    fcntl(fds[1], F_SETFL, fcntl(fds[1], F_GETFL) | O_NONBLOCK);
    TcpConnection* c = TcpConnection::FromSocket(fds[0]);
    Sink sink;
    for (int ch = 0; ch < 16; ch += 2)
        c->Register(ch, &sink); // odd channels have no listener
    c->SetStatusObserver(&sink);
    long long now = 0;
    c->SetClock([](void* t) { return *static_cast<long long*>(t); }, &now);
    auto poll = [&] {
        sink.thisPoll = 0;
        c->Poll();
    };
    size_t at = 0;
    unsigned int seed = size > 1 ? data[1] : 7;
    for (int round = 0; round < 10000 && (at < size || c->GetQueuedCount() > 0) && !c->IsLost(); ++round) {
        seed = seed * 1103515245u + 12345u;
        if (at < size) {
            size_t n = 1 + (seed >> 16) % 301;
            ssize_t sent = send(fds[1], data + at, n < size - at ? n : size - at, MSG_NOSIGNAL);
            if (sent > 0) at += (size_t)sent;
        }
        // Mostly a frame's time; now and then a long silence.
        now += (seed >> 8) % 61 == 0 ? TcpConnection::kFrameTimeoutMs : 20;
        poll();
    }
    close(fds[1]);
    // Every message is taken, a budget's worth per poll at most (two polls for one asked for again); once
    // the queue is empty the loss has been told, once.
    for (int i = 0, n = 2 * c->GetQueuedCount() + 4; i < n; ++i) {
        poll();
        Check(sink.reports <= 1);
    }
    Check(c->GetQueuedCount() == 0 && sink.reports == 1);
    c->Release();
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QuietDebug quiet;
    Decode(data, size);
    Connection(data, size);
    return 0;
}
