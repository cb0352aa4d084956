/*
 * Plays scenario lines in order against a connection, driven by repeated calls to Step with the
 * caller's time. Incoming messages queue in inbox, from which RunExpect takes them oldest first,
 * while lost and closed record that the connection has ended. When RunLine returns 0 the same line
 * is tried again on the next Step, and lineStartMs carries its start time across those calls. A
 * scenario must be loaded before the first Step.
 */
#include "scenariopeer.h"

#include "scenariocodec.h"

ScenarioPeer::ScenarioPeer()
    : connection(nullptr), next(0), state(kRunning), loaded(0), lost(0), closed(0), lineStartMs(-1),
      timeoutMs(kDefaultTimeoutMs) {}

ScenarioPeer::~ScenarioPeer() {
    Detach();
}

int ScenarioPeer::LoadFile(const std::string& path) {
    return Restart(scenario.LoadFile(path));
}

int ScenarioPeer::LoadText(const std::string& text, const std::string& name) {
    return Restart(scenario.Parse(text, name));
}

// Rewinds the play position and drops queued messages, but leaves the connection and its lost and
// closed flags alone.
int ScenarioPeer::Restart(int parsed) {
    loaded = parsed;
    next = 0;
    lineStartMs = -1;
    timeoutMs = kDefaultTimeoutMs;
    inbox.clear();
    state = loaded ? kRunning : kFailed;
    error = loaded ? std::string() : scenario.GetError();
    return loaded;
}

void ScenarioPeer::Attach(GameConnection* c) {
    Detach();
    if (!c) return;
    c->AddRef();
    connection = c;
    lost = closed = 0;
    for (int ch = 0; ch < 16; ++ch)
        connection->Register(ch, this);
    connection->SetStatusObserver(this);
}

void ScenarioPeer::Detach() {
    if (!connection) return;
    // Both kinds of callback are removed before Close, so closing cannot call back into this peer.
    // Release comes last because it may free the connection.
    if (connection->GetStatusObserver() == this) connection->SetStatusObserver(nullptr);
    for (int ch = 0; ch < 16; ++ch)
        connection->Unregister(ch);
    connection->Close();
    connection->Release();
    connection = nullptr;
}

// Copies the payload, since the message may wait in the inbox over many Steps.
int ScenarioPeer::OnConnectionMessage(int code, const void* data, int length) {
    Received r;
    r.code = (unsigned int)code;
    if (length > 0 && data) {
        const unsigned char* p = static_cast<const unsigned char*>(data);
        r.payload.assign(p, p + length);
    }
    inbox.push_back(std::move(r));
    return 0;
}

int ScenarioPeer::OnConnectionStatus(int status, int, int) {
    if (status == (int)kConnectionLost) lost = 1;
    return 0;
}

int ScenarioPeer::GetCurrentLine() const {
    const std::vector<ScenarioLine>& lines = scenario.GetLines();
    // A failed line does not advance next, so after a mismatch this still gives the failing line.
    return loaded && next < lines.size() ? lines[next].lineNo : 0;
}

int ScenarioPeer::Step(int nowMs) {
    if (!loaded) {
        if (error.empty()) error = "no scenario loaded";
        state = kFailed;
        return state;
    }
    // Polled even after the end, so that late messages are taken in and then dropped below.
    if (connection) connection->Poll();
    if (state != kRunning) {
        inbox.clear();
        return state;
    }
    const std::vector<ScenarioLine>& lines = scenario.GetLines();
    while (next < lines.size()) {
        int r = RunLine(lines[next], nowMs);
        if (r < 0) {
            state = kFailed;
            return state;
        }
        if (r == 0) return state;
        ++next;
        // The next line starts its own clock when it first has to wait.
        lineStartMs = -1;
    }
    state = kDone;
    return state;
}

int ScenarioPeer::Failed(const ScenarioLine& line, const std::string& what) {
    error = scenario.GetName() + ":" + std::to_string(line.lineNo) + ": " + what;
    return -1;
}

int ScenarioPeer::RunLine(const ScenarioLine& line, int nowMs) {
    switch (line.kind) {
    case ScenarioLine::kSend: {
        if (!connection || lost || closed)
            return Failed(line, "the connection is closed; cannot send " +
                                    ScenarioCodec::Describe(line.code, line.fields));
        std::vector<unsigned char> payload;
        ScenarioCodec::Encode(line.fields, &payload);
        connection->Send(line.code, payload.data(), (int)payload.size());
        return 1;
    }
    case ScenarioLine::kWait:
        // The start is taken on the first try: a 50 ms wait first run at 1000 ends at the first
        // Step with nowMs of 1050 or more. Times must not be negative, as -1 means not started.
        if (lineStartMs < 0) lineStartMs = nowMs;
        return nowMs - lineStartMs >= line.ms;
    case ScenarioLine::kExpectNone:
        if (lineStartMs < 0) lineStartMs = nowMs;
        // Checked before the time, so a message already queued when the line starts fails it too.
        if (!inbox.empty()) {
            const Received& r = inbox.front();
            return Failed(line,
                          "expected no message for " + std::to_string(line.ms) + " ms, got " +
                              ScenarioCodec::DescribeRaw(r.code, r.payload.data(), (int)r.payload.size()));
        }
        return nowMs - lineStartMs >= line.ms;
    case ScenarioLine::kTimeout:
        timeoutMs = line.ms;
        return 1;
    case ScenarioLine::kClose:
        if (connection) connection->Close();
        closed = 1;
        return 1;
    default:
        return RunExpect(line, nowMs);
    }
}

int ScenarioPeer::RunExpect(const ScenarioLine& line, int nowMs) {
    const std::string expected =
        ScenarioCodec::Describe(line.code, line.fields); // only for failures, cheap enough
    // The inbox comes first: a message that arrived before the connection ended, or is found after
    // the deadline, can still match.
    if (inbox.empty()) {
        if (!connection || lost || closed) return Failed(line, "the connection closed; expected " + expected);
        if (lineStartMs < 0) lineStartMs = nowMs;
        if (nowMs - lineStartMs >= timeoutMs)
            return Failed(line,
                          "nothing came within " + std::to_string(timeoutMs) + " ms; expected " + expected);
        return 0;
    }
    Received r = std::move(inbox.front());
    inbox.pop_front();
    const unsigned char* data = r.payload.data();
    int length = (int)r.payload.size();
    // Messages are not skipped in search of the right code; the first one queued must match.
    if (r.code != line.code)
        return Failed(line, "wrong message: expected " + expected + ", got " +
                                ScenarioCodec::DescribeRaw(r.code, data, length));
    std::string why;
    if (!ScenarioCodec::Match(line.fields, data, length, &why))
        return Failed(line, why + ": expected " + expected + ", got " +
                                ScenarioCodec::DescribeAs(r.code, data, length, line.fields));
    return 1;
}
