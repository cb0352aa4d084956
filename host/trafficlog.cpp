/*
 * Writes the messages reported by a connection tap to a text file. SetNow stores the frame and
 * time that OnTapMessage passes to Format for the lines that follow; while no file is open,
 * messages are dropped and not counted.
 */
#include "trafficlog.h"

TrafficLog::TrafficLog() : file(nullptr), frame(0), ms(0), lines(0) {}

TrafficLog::~TrafficLog() {
    Close();
}

int TrafficLog::Open(const char* path) {
    Close();
    file = std::fopen(path, "w");
    return file != nullptr;
}

void TrafficLog::Close() {
    if (file) std::fclose(file);
    file = nullptr;
}

std::string TrafficLog::Format(int frame, int ms, int direction, unsigned int code, const void* data,
                               int length) {
    static const char kHex[] = "0123456789abcdef";
    // A null payload is logged as empty. In frame 3 at 120 ms, a sent code 0x10 with bytes 01 FF
    // gives "3 120 send 0x00000010 2 01ff".
    if (length < 0 || !data) length = 0;
    char head[80];
    std::snprintf(head, sizeof head, "%d %d %s 0x%08x %d ", frame, ms,
                  direction == ConnectionTap::kSent ? "send" : "recv", code, length);
    std::string line(head);
    if (length == 0) line += '-';
    line.reserve(line.size() + (size_t)length * 2);
    const unsigned char* p = static_cast<const unsigned char*>(data);
    for (int i = 0; i < length; ++i) {
        line += kHex[p[i] >> 4];
        line += kHex[p[i] & 15];
    }
    return line;
}

void TrafficLog::OnTapMessage(int direction, unsigned int code, const void* data, int length) {
    if (!file) return;
    std::string line = Format(frame, ms, direction, code, data, length);
    line += '\n';
    std::fputs(line.c_str(), file);
    std::fflush(file); // line by line, so that a run that is stopped leaves a whole log
    ++lines;
}
