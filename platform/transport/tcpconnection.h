#pragma once
#include <cstddef>
#include <vector>

#include "framedecoder.h"
#include "queuedconnection.h"
#include "tovapi.h"

// A connection over a TCP socket, framed by FrameDecoder. The socket never blocks: Send queues the frame and
// writes what the socket takes at once; Poll finishes a pending connect, writes the rest and reads what has
// come. The end of the stream, a socket error, a refused connect, a frame above 64 KiB either way, or a peer
// that leaves more than kMaxPendingOutput bytes unread, or a frame not completed kFrameTimeoutMs after its
// first byte all lose the connection (reported from Poll). The socket uses TCP keep-alive, so a peer that is
// gone without a word is found too; a peer that is merely quiet keeps the connection.
class TOV_API TcpConnection : public QueuedConnection {
public:
    enum { kMaxPendingOutput = 1 << 20, kMaxQueuedInput = 4 << 20 };
    // Network time is real time, also when the frames run on a virtual clock.
    enum { kFrameTimeoutMs = 30000 };
    enum { kKeepAliveIdleS = 30, kKeepAliveIntervalS = 10, kKeepAliveProbes = 3 };
    // Milliseconds, increasing. The default is the monotonic clock; tests give one they control.
    typedef long long (*Clock)(void* context);

    // Starts connecting to host:port (a name or a numeric address). NULL when the address cannot be
    // resolved; a connect that fails later is reported as a loss by Poll.
    static TcpConnection* Connect(const char* host, int port);
    // Takes over a connected socket (a server's accepted one); the connection closes it.
    static TcpConnection* FromSocket(int fd);

    int IsConnected() const { return state == kOpen; }
    int GetPendingOutputBytes() const { return (int)(output.size() - outputStart); }
    int GetPendingInputBytes() const { return decoder.GetBufferedBytes(); }
    // NULL puts back the monotonic clock.
    void SetClock(Clock clock, void* context);

protected:
    int Transmit(unsigned int code, const unsigned char* data, int length) override;
    void Pump() override;
    void Shutdown() override;

private:
    enum { kConnecting = 0, kOpen = 1, kDown = 2 };
    explicit TcpConnection(int fd, int state);
    ~TcpConnection() override;

    void FinishConnect();
    void Flush();
    void ReadAvailable(long long now);
    void Fail(const char* why);
    long long Now();

    int fd;
    int state;
    std::vector<unsigned char> output;
    size_t outputStart;
    FrameDecoder decoder;
    Clock clock;
    void* clockContext;
    int frameOpen;           // the decoder holds the start of a frame
    long long frameOpenedAt; // when its first byte came
};
