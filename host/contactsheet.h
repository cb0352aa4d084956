#pragma once
#include <string>
#include <vector>

// A contact sheet: frames of a run, evenly spaced, as half-size thumbnails in rows on one picture.
class ContactSheet {
public:
    enum { kGap = 2, kBack = 0x0841 };

    // Which of n frames (by index, in order) make up a sheet of at most count: the first, the last and the
    // rest evenly between them.
    static std::vector<int> Pick(int n, int count);
    // Reads the pictures (all of one size), halves each and lays them out in rows of columns. 1 on success;
    // 0 with *why naming the picture that could not be read or the sheet that could not be written.
    static int Write(const std::vector<std::string>& pictures, int columns, const std::string& out,
                     std::string* why);
};
