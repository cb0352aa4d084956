#pragma once
#include <deque>
#include <string>
#include <vector>

#include "gameconnection.h"
#include "scenario.h"

// Plays a scenario against the client over one end of a connection (the server end of a loopback pair, or
// an accepted TCP connection). Step is called with the current time, virtual or real; it polls the
// connection, then runs lines until one has to wait. Client messages that come while the peer waits stay
// queued for the next expect line.
class ScenarioPeer : private ConnectionListener, private ConnectionStatusObserver {
public:
    enum { kRunning = 0, kDone = 1, kFailed = -1, kDefaultTimeoutMs = 10000 };

    ScenarioPeer();
    ~ScenarioPeer() override;
    ScenarioPeer(const ScenarioPeer&) = delete;
    ScenarioPeer& operator=(const ScenarioPeer&) = delete;

    // 1 when the scenario parses; 0 with GetError() set.
    int LoadFile(const std::string& path);
    int LoadText(const std::string& text, const std::string& name);
    // Listens on every channel of the connection and takes a reference; the peer closes and releases it.
    void Attach(GameConnection* connection);

    // kRunning, kDone (every line played) or kFailed (GetError() tells where and why). After the end it
    // keeps taking in and dropping what the client sends.
    int Step(int nowMs);
    int GetState() const { return state; }
    const std::string& GetError() const { return error; }
    // The scenario line being played (1-based file line), 0 when done or not loaded.
    int GetCurrentLine() const;
    // Client messages taken in and not yet matched.
    int GetWaitingCount() const { return (int)inbox.size(); }
    // 1 once the client side has gone (or the scenario closed the connection).
    int IsConnectionLost() const { return lost || closed; }

private:
    struct Received {
        unsigned int code;
        std::vector<unsigned char> payload;
    };
    int OnConnectionMessage(int code, const void* data, int length) override;
    int OnConnectionStatus(int status, int, int) override;

    int Restart(int parsed);
    int RunLine(const ScenarioLine& line, int nowMs); // 1: line done, 0: wait, -1: failed
    int RunExpect(const ScenarioLine& line, int nowMs);
    int Failed(const ScenarioLine& line, const std::string& what);
    void Detach();

    Scenario scenario;
    GameConnection* connection;
    std::deque<Received> inbox;
    std::string error;
    size_t next;
    int state;
    int loaded;
    int lost;
    int closed;
    int lineStartMs; // when the current wait or expect began, -1 before
    int timeoutMs;
};
