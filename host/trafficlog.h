#pragma once
#include <cstdio>
#include <string>

#include "connectiontap.h"

// The runner's message log: one line per message, "FRAME MS send|recv 0xCODE LENGTH HEX" with "-" for an
// empty payload. The runner moves the frame and the time on before each frame.
class TrafficLog : public ConnectionTap {
public:
    TrafficLog();
    ~TrafficLog() override;
    TrafficLog(const TrafficLog&) = delete;
    TrafficLog& operator=(const TrafficLog&) = delete;

    int Open(const char* path); // 1 on success
    void Close();
    void SetNow(int frame, int ms) {
        this->frame = frame;
        this->ms = ms;
    }
    int GetLines() const { return lines; }

    void OnTapMessage(int direction, unsigned int code, const void* data, int length) override;

    // The line for one message, without the newline.
    static std::string Format(int frame, int ms, int direction, unsigned int code, const void* data,
                              int length);

private:
    std::FILE* file;
    int frame;
    int ms;
    int lines;
};
