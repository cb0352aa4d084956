#pragma once
#include <string>
#include <vector>

// Catches what the debug output writes while it lives, for tests that check traces and assertions.
// Only one may live at a time; the destructor puts back standard error.
class TraceCapture {
public:
    TraceCapture();
    ~TraceCapture();
    TraceCapture(const TraceCapture&) = delete;
    TraceCapture& operator=(const TraceCapture&) = delete;

    // Everything written, in order, as UTF-8.
    const std::string& Text() const { return text; }
    // Each write of the debug output on its own.
    const std::vector<std::string>& Pieces() const { return pieces; }
    // Text split at "\r\n"; a last line without a break is included.
    std::vector<std::string> Lines() const;
    // The number of UTF-16 units of a UTF-8 text, as the debug output counted them.
    static int Units(const std::string& utf8);
    void Clear();

private:
    static void Catch(void* context, const char* utf8);

    std::string text;
    std::vector<std::string> pieces;
};
