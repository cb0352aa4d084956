#pragma once
#include <algorithm>
#include <utility>

#include "tovfarray.h"
#include "tovstring.h"

// One line of the lobby's information log.
struct InfoLine {
    enum { kNotice = 4 }; // kinds 1..3 are the chat kinds of the line's message

    InfoLine() : kind(0), param(0) {}
    int kind;
    int param; // kept with the line; the drawing does not use it
    TOVString text;
};

// The lines of the log, oldest first, in a ring: dropping the oldest line of a full log moves no other line,
// and the next line takes its place. GetAt(0) is the oldest line.
class InfoLog {
public:
    InfoLog() : first(0), size(0) {}
    InfoLog(const InfoLog&) = delete;
    InfoLog& operator=(const InfoLog&) = delete;

    int GetSize() const { return size; }
    InfoLine* GetAt(int i) { return rows.GetAt(Slot(i)); }
    const InfoLine* GetAt(int i) const { return rows.GetAt(Slot(i)); }

    // One more line at the end, as a new InfoLine; its index, -1 when there was no room.
    int Add() {
        if (size == rows.GetSize()) {
            if (first > 0) { // the ring is full and wraps: put it in order before it grows
                std::rotate(rows.GetAt(0), rows.GetAt(first), rows.GetAt(size));
                first = 0;
            }
            if (rows.Add(1) < 0) return -1;
        } else {
            *rows.GetAt(Slot(size)) = InfoLine();
        }
        return size++;
    }
    // Drops the oldest line; its text is handed back so that its storage can be used again.
    TOVString DropFirst() {
        if (size == 0) return TOVString();
        TOVString text = std::move(rows.GetAt(first)->text);
        first = first + 1 < rows.GetSize() ? first + 1 : 0;
        --size;
        return text;
    }
    void RemoveAll() {
        rows.RemoveAll();
        first = size = 0;
    }

private:
    int Slot(int i) const {
        const int at = first + i;
        return at < rows.GetSize() ? at : at - rows.GetSize();
    }

    TOVFArray<InfoLine> rows; // every slot holds a line; those past the kept ones are spent
    int first;                // the slot of the oldest line
    int size;
};
