/*
 * Registers itself as the debug output's sink for its lifetime and keeps each write twice, joined
 * into one text and as a separate piece, so a line spread over several writes can still be read
 * whole.
 */
#include "tracecapture.h"

#include "tovdebug.h"

TraceCapture::TraceCapture() {
    TOVDebug::SetSink(&TraceCapture::Catch, this);
}

TraceCapture::~TraceCapture() {
    TOVDebug::SetSink(nullptr, nullptr);
}

void TraceCapture::Catch(void* context, const char* utf8) {
    TraceCapture* self = static_cast<TraceCapture*>(context);
    self->text += utf8;
    self->pieces.push_back(utf8);
}

std::vector<std::string> TraceCapture::Lines() const {
    std::vector<std::string> lines;
    size_t from = 0;
    for (;;) {
        size_t at = text.find("\r\n", from);
        if (at == std::string::npos) break;
        lines.push_back(text.substr(from, at - from));
        from = at + 2;
    }
    if (from < text.size()) lines.push_back(text.substr(from));
    return lines;
}

int TraceCapture::Units(const std::string& utf8) {
    int units = 0;
    for (unsigned char c : utf8) {
        if ((c & 0xC0) == 0x80) continue; // continuation byte
        // A four-byte sequence encodes a character above U+FFFF, which takes a surrogate pair;
        // shorter ones take one unit.
        units += c >= 0xF0 ? 2 : 1;
    }
    return units;
}

void TraceCapture::Clear() {
    text.clear();
    pieces.clear();
}
