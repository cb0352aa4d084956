#pragma once
#include <string>
#include <vector>

// One input event of a script: in frame `frame` the runner passes (msg, param) to HandleMsg.
struct ScriptEvent {
    int frame;
    unsigned int msg;
    unsigned int param;
};

// The runner's input script. One event per line; '#' at the start of a line or after a blank starts a
// comment:
//   FRAME key select|up|down|left|right|soft1|soft2   a press and its release
//   FRAME pointer X Y  |  FRAME move X Y              pointer down / move, 0 <= X, Y <= 65535
//   FRAME wheel up|down                               previous / next
//   FRAME char C                                      one character, or its unit written 0xHHHH or U+HHHH
// Events() is in frame order; events of one frame keep the order of the file.
class KeyScript {
public:
    enum { kMaxFileBytes = 4 << 20 };

    // 1 on success; 0 with Error() naming the line and what is wrong (the events are then empty).
    int Parse(const std::string& text);
    int Load(const char* path);
    const std::string& Error() const { return error; }
    const std::vector<ScriptEvent>& Events() const { return events; }

private:
    int ParseLine(const std::string& line, int lineNo);
    int Fail(int lineNo, const std::string& what);

    std::vector<ScriptEvent> events;
    std::string error;
};
