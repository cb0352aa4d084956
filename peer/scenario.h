#pragma once
#include <string>
#include <vector>

#include "scenarioline.h"

// A parsed scenario file (the language is in docs/scenarios.md).
class Scenario {
public:
    enum { kMaxFileBytes = 4 << 20, kMaxPayload = 65536 };

    // 1 when the whole text parses; 0 with GetError() as "NAME:LINE: what is wrong" and no lines kept.
    int Parse(const std::string& text, const std::string& name);
    int LoadFile(const std::string& path);

    const std::vector<ScenarioLine>& GetLines() const { return lines; }
    const std::string& GetName() const { return name; }
    const std::string& GetError() const { return error; }

private:
    int ParseLine(const std::string& line, int lineNo);
    int Fail(int lineNo, const std::string& what);

    std::string name;
    std::string error;
    std::vector<ScenarioLine> lines;
};
