#pragma once
#include "qcbexport.h"
#include "tovstring.h"

class TOVStream;

// One entry of a string map's chain.
struct StringMapNode {
    StringMapNode() : next(nullptr), prev(nullptr) {}
    TOVString reserved;
    TOVString value;
    StringMapNode* next;
    StringMapNode* prev;
    TOVString key;
};

// Text keys to text values in a fixed table of N * N chained buckets (N set once: 4, 8, ..., 128), written to
// and read from a stream. A plain value member, not counted. Exported to other modules of the host: names,
// arguments and results are fixed.
class QCB_EXPORT TOVStringMap {
public:
    TOVStringMap();
    ~TOVStringMap();
    TOVStringMap(const TOVStringMap&) = delete;
    TOVStringMap& operator=(const TOVStringMap&) = delete;

    int SetHashSize(int n);
    int SetItem(const TOVString& key, const TOVString& value);
    TOVString GetItem(const TOVString& key);
    int RemoveItem(const TOVString& key);
    int GetNames(TOVStrings& out);
    int Empty();
    int SaveToFile(TOVStream* stream);
    int LoadFmFile(TOVStream* stream);

protected:
    int HashCode(const TOVString& key);

    int hashSize;
    int count;
    StringMapNode** buckets;

private:
    QCB_HIDDEN StringMapNode* Find(int bucket, const TOVString& key) const;
};
