#pragma once
#include <string>
#include <vector>

#include "scenariofield.h"

// One command of a scenario.
struct ScenarioLine {
    enum Kind {
        kExpect,     // expect CODE fields...: the next client message must match
        kSend,       // send CODE fields...
        kWait,       // wait-ms N
        kExpectNone, // expect-none N: the client sends nothing for N ms
        kClose,      // close: drop the connection
        kTimeout     // timeout N: later expect lines give up after N ms
    };
    int kind = kExpect;
    int lineNo = 0;
    unsigned int code = 0;
    int ms = 0;
    std::vector<ScenarioField> fields;
};
