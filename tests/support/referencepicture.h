#pragma once
#include <string>

class TOVCanvas;

// Writes the screen to actual and compares it with the picture at ref; with TOV_REFRESH_REFS=1 in the
// environment it writes ref instead. Empty when they match or ref was written, else what went wrong.
std::string MatchReference(const TOVCanvas* canvas, const std::string& ref, const std::string& actual);
