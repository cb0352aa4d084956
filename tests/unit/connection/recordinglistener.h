#pragma once
#include <vector>

#include "gameconnection.h"

// What the connection tests observe: every delivery, whether it came from inside Poll, and the answers.
struct Delivery {
    int code;
    std::vector<unsigned char> payload;
    bool insidePoll;
};

// Set by PollInside around each Poll, so a listener can tell whether it is called from inside one.
inline bool& InsidePoll() {
    static bool inside = false;
    return inside;
}

inline void PollInside(GameConnection* c) {
    InsidePoll() = true;
    c->Poll();
    InsidePoll() = false;
}

class RecordingListener : public ConnectionListener, public ConnectionStatusObserver {
public:
    // Answers for the deliveries in turn; 0 once they run out.
    std::vector<int> answers;
    std::vector<Delivery> got;
    std::vector<int> statuses;
    std::vector<bool> statusInsidePoll;

    int OnConnectionMessage(int code, const void* data, int length) override {
        const unsigned char* p = static_cast<const unsigned char*>(data);
        got.push_back(Delivery{code, std::vector<unsigned char>(p, p + length), InsidePoll()});
        size_t i = got.size() - 1;
        return i < answers.size() ? answers[i] : 0;
    }
    int OnConnectionStatus(int status, int, int) override {
        statuses.push_back(status);
        statusInsidePoll.push_back(InsidePoll());
        return 0;
    }
    std::vector<int> Codes() const {
        std::vector<int> c;
        for (const Delivery& d : got)
            c.push_back(d.code);
        return c;
    }
    bool AllInsidePoll() const {
        for (const Delivery& d : got)
            if (!d.insidePoll) return false;
        for (bool b : statusInsidePoll)
            if (!b) return false;
        return true;
    }
};
