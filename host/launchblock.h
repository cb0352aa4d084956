#pragma once
#include "bytestream.h"
#include "tovhandles.h"
#include "tovstring.h"

// What the host puts into the launch block. Header-only so that the writer uses whichever copy of the
// message buffer its program has (the runner's own, or the module's in tests).
struct LaunchBlockFields {
    LaunchBlockFields() : connectionHandle(0), keyWord0(0), keyWord1(0), hasServerUrl(0) {}
    unsigned int connectionHandle; // from TOVHandles::Register; 0 for no connection
    int keyWord0;
    int keyWord1;
    TOVString name;
    int hasServerUrl;
    TOVString serverUrl;
};

class LaunchBlock {
public:
    // Items in order: a number the module ignores, the connection, the own key's two words, another
    // ignored number, the name and, only when given, the server address. 1 unless the buffer failed.
    static int Write(ByteStream& block, const LaunchBlockFields& f) {
        block.Reset();
        block.WriteInt(0);
        block.WriteInt((int)f.connectionHandle);
        block.WriteInt(f.keyWord0);
        block.WriteInt(f.keyWord1);
        block.WriteInt(0);
        block.WriteString(f.name);
        if (f.hasServerUrl) block.WriteString(f.serverUrl);
        block.Rewind();
        return !block.IsFailed();
    }
};
