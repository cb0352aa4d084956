#pragma once

// What the seat records report to their table (their dormant key map sends table codes through it).
class TableMessageListener {
public:
    virtual int OnTableMessage(int code, const void* data, int length) = 0;

protected:
    ~TableMessageListener() {}
};
