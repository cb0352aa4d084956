/*
 * Checks the life of a reference-counted object: it starts with one reference, AddRef returns the
 * raised count, and the Release that drops the last one calls Free and then Releasei, which
 * destroys the object. The log belongs to the test and can be read once the object is gone.
 */
#include <gtest/gtest.h>

#include <string>

#include "tovobject.h"

namespace {

// Records the calls that Release makes, in order, into a log that outlives the object.
class Probe : public TOVObject {
public:
    explicit Probe(std::string* log) : log(log) {}
    void Free() override { *log += "Free "; }
    void Releasei() override {
        *log += "Releasei ";
        delete this;
    }
    ~Probe() override { *log += "~ "; }
    // Opens inherited fields to the tests; not to be called after the last Release.
    int Count() const { return refCount; }
    int Reserved(int i) const { return reserved[i]; }

private:
    std::string* log;
};

TEST(TOVObject, StartsWithOneReferenceAndClearReservedWords) {
    std::string log;
    Probe* p = new Probe(&log);
    EXPECT_EQ(1, p->Count());
    EXPECT_EQ(0, p->Reserved(0));
    EXPECT_EQ(0, p->Reserved(1));
    p->Release();
}

TEST(TOVObject, AddRefReturnsTheNewCount) {
    std::string log;
    Probe* p = new Probe(&log);
    EXPECT_EQ(2, p->AddRef());
    EXPECT_EQ(3, p->AddRef());
    p->Release();
    p->Release();
    EXPECT_EQ("", log);
    p->Release();
}

TEST(TOVObject, ReleaseAtTwoOnlyLowersTheCountThenFreeComesBeforeReleasei) {
    std::string log;
    Probe* p = new Probe(&log);
    p->AddRef();
    p->Release();
    EXPECT_EQ("", log);
    EXPECT_EQ(1, p->Count());
    p->Release();
    EXPECT_EQ("Free Releasei ~ ", log);
}

} // namespace
