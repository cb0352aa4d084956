// tovpeer: plays a scenario as a TCP game server on the loopback interface, in real time.
// Exit status: 0 when the scenario completes, 1 on a mismatch, a timeout or no client, 2 on a usage error,
// an unreadable scenario or a port that cannot be listened on.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>

#include "peerserver.h"
#include "scenariopeer.h"
#include "tcpconnection.h"

namespace {
// Milliseconds since the first call: the clock since boot passes the int range after 24 days up.
int NowMs() {
    timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    static long long first = -1;
    long long now = (long long)t.tv_sec * 1000 + t.tv_nsec / 1000000;
    if (first < 0) first = now;
    return (int)((now - first) & 0x7FFFFFFF);
}

void Pause() {
    timespec t = {0, 2 * 1000 * 1000};
    nanosleep(&t, nullptr);
}

int Usage() {
    std::fprintf(stderr, "usage: tovpeer --port N --scenario FILE [--accept-ms N] [--linger-ms N]\n"
                         "  --port N       port on 127.0.0.1 (0 picks a free one; the port is printed)\n"
                         "  --scenario F   the scenario to play\n"
                         "  --accept-ms N  how long to wait for the client (default 30000)\n"
                         "  --linger-ms N  after the last line, how long to wait for the client to\n"
                         "                 take what was sent and close (default 500)\n");
    return 2;
}

int ParseCount(const char* s, int* out) {
    char* end = nullptr;
    long v = std::strtol(s, &end, 10);
    if (!*s || *end || v < 0 || v > 0x7FFFFFFF) return 0;
    *out = (int)v;
    return 1;
}
} // namespace

int main(int argc, char** argv) {
    int port = -1, acceptMs = 30000, lingerMs = 500;
    const char* scenarioPath = nullptr;
    for (int i = 1; i < argc; i += 2) {
        const char* a = argv[i];
        const char* v = i + 1 < argc ? argv[i + 1] : nullptr;
        if (!std::strcmp(a, "--help")) return Usage(), 0;
        if (!v) return Usage();
        if (!std::strcmp(a, "--port")) {
            if (!ParseCount(v, &port) || port > 65535) return Usage();
        } else if (!std::strcmp(a, "--scenario")) {
            scenarioPath = v;
        } else if (!std::strcmp(a, "--accept-ms")) {
            if (!ParseCount(v, &acceptMs)) return Usage();
        } else if (!std::strcmp(a, "--linger-ms")) {
            if (!ParseCount(v, &lingerMs)) return Usage();
        } else {
            return Usage();
        }
    }
    if (port < 0 || !scenarioPath) return Usage();

    ScenarioPeer peer;
    if (!peer.LoadFile(scenarioPath)) {
        std::fprintf(stderr, "tovpeer: %s\n", peer.GetError().c_str());
        return 2;
    }
    PeerServer server;
    int listening = server.Listen(port);
    if (listening < 0) {
        std::fprintf(stderr, "tovpeer: cannot listen on 127.0.0.1:%d\n", port);
        return 2;
    }
    std::printf("tovpeer: listening on 127.0.0.1:%d\n", listening);
    std::fflush(stdout);

    TcpConnection* client = server.Accept(acceptMs);
    server.Stop();
    if (!client) {
        std::fprintf(stderr, "tovpeer: no client within %d ms\n", acceptMs);
        return 1;
    }
    peer.Attach(client);

    int state;
    while ((state = peer.Step(NowMs())) == ScenarioPeer::kRunning)
        Pause();
    if (state == ScenarioPeer::kFailed) {
        client->Release();
        std::fprintf(stderr, "tovpeer: %s\n", peer.GetError().c_str());
        return 1;
    }
    // Let the client read the last frames and hang up first, so closing does not cut them off.
    int start = NowMs();
    while (!peer.IsConnectionLost() && NowMs() - start < lingerMs) {
        peer.Step(NowMs());
        Pause();
    }
    while (!peer.IsConnectionLost() && client->GetPendingOutputBytes() > 0 &&
           NowMs() - start < lingerMs + 2000) {
        peer.Step(NowMs());
        Pause();
    }
    client->Release();
    return 0;
}
