/*
 * Exercises the growable array: how capacity grows, how elements move on insertion and removal,
 * and what is left after a refused request or a failed allocation. Most checks compare three
 * things that must stay in step, the storage pointer, the count and the capacity. Failures are
 * brought about with TOVMem::FailAfter, where 0 makes the next allocation fail and -1 switches
 * this off. The last tests use strings and keys, whose new elements must start out empty or zero.
 */
#include <gtest/gtest.h>

#include "tovfarray.h"
#include "tovmem.h"
#include "tovstring.h"
#include "userkey.h"

namespace {

// Allocation failures are switched on per test and always switched off again.
class ArrayTest : public ::testing::Test {
protected:
    // Runs after a failed ASSERT too, so the failure mode never reaches the next test.
    void TearDown() override { TOVMem::FailAfter(-1); }
};

struct GrowthCase {
    int start; // elements already there (the array is full: capacity == count)
    int add;
    int capacity;
};

TEST_F(ArrayTest, GrowthRule) {
    // The growing rows fit needed + needed * 3 / 8 + 32 in whole numbers: for 33 + 1, 34 + 12 + 32
    // = 78. Adding nothing to an empty array must not allocate.
    const GrowthCase cases[] = {
        {0, 1, 33},    // 1 + 0 + 32
        {0, 100, 169}, // 100 + 37 + 32
        {33, 1, 78},   // 34 + 12 + 32
        {0, 0, 0},     // nothing to grow
    };
    for (const GrowthCase& c : cases) {
        TOVFArray<> a;
        // Init leaves no spare room, so the next element has to grow the storage. A start of 0
        // uses the fresh array, whose capacity is already 0.
        if (c.start > 0) a.Init(c.start, 4);
        ASSERT_EQ(c.start, a.capacity);
        // The return value is the index of the first new element, which equals the old count.
        EXPECT_EQ(c.start, a.AddSpace(c.add, 4)) << c.start << " + " << c.add;
        EXPECT_EQ(c.start + c.add, a.GetSize());
        EXPECT_EQ(c.capacity, a.capacity) << c.start << " + " << c.add;
        a.FreeData();
    }
}

TEST_F(ArrayTest, GrowingWithinTheCapacityKeepsTheStorage) {
    TOVFArray<int> a;
    a.Add(1);
    void* storage = a.data;
    // The first Add gave a capacity of 33, and these 32 fill it exactly, so no call may move the
    // storage.
    for (int i = 1; i < 33; ++i)
        a.Add(1);
    EXPECT_EQ(storage, a.data);
    EXPECT_EQ(33, a.capacity);
}

TEST_F(ArrayTest, GrowingKeepsTheElements) {
    TOVFArray<int> a;
    // 200 elements go beyond the capacities 33 and 78, so the contents must survive more than one
    // growth.
    for (int i = 0; i < 200; ++i)
        *a.GetAt(a.Add(1)) = i * 7;
    ASSERT_EQ(200, a.GetSize());
    for (int i = 0; i < 200; ++i)
        ASSERT_EQ(i * 7, *a.GetAt(i));
}

TEST_F(ArrayTest, InsertSpaceMovesTheTailUp) {
    TOVFArray<int> a;
    for (int i = 0; i < 4; ++i)
        *a.GetAt(a.Add(1)) = i; // 0 1 2 3
    // Elements 1, 2 and 3 move from places 1 to 3 up to 3 to 5. The two opened places are not
    // checked, as nothing is promised about them here.
    EXPECT_EQ(1, a.InsertAt(1, 2));
    ASSERT_EQ(6, a.GetSize());
    EXPECT_EQ(0, *a.GetAt(0));
    EXPECT_EQ(1, *a.GetAt(3));
    EXPECT_EQ(2, *a.GetAt(4));
    EXPECT_EQ(3, *a.GetAt(5));
    EXPECT_EQ(6, a.InsertAt(6, 1)); // at the end: nothing to move
    EXPECT_EQ(7, a.GetSize());
}

TEST_F(ArrayTest, InsertOutsideTheArrayChangesNothing) {
    TOVFArray<int> a;
    a.Add(3);
    // Valid places run from 0 to the count inclusive, so with three elements both -1 and 4 are
    // refused.
    EXPECT_EQ(-1, a.InsertAt(-1, 1));
    EXPECT_EQ(-1, a.InsertAt(4, 1));
    EXPECT_EQ(3, a.GetSize());
}

TEST_F(ArrayTest, RemoveMovesTheTailDownAndClampsTheRange) {
    struct Case {
        int index, n;
        const char* left; // the remaining elements, one digit each
    };
    // A range that runs past the end is cut: (3, 10) removes only 3 and 4. A start outside the
    // array is refused as a whole, so (-1, 2) does not remove element 0.
    const Case cases[] = {
        {1, 2, "034"},   {0, 5, ""},       {3, 10, "012"},  {4, 1, "0123"},
        {5, 1, "01234"}, {-1, 2, "01234"}, {2, 0, "01234"},
    };
    for (const Case& c : cases) {
        TOVFArray<int> a;
        for (int i = 0; i < 5; ++i)
            *a.GetAt(a.Add(1)) = i;
        a.Remove(c.index, c.n);
        std::string left;
        for (int i = 0; i < a.GetSize(); ++i)
            left += (char)('0' + *a.GetAt(i));
        EXPECT_EQ(c.left, left) << "Remove(" << c.index << ", " << c.n << ")";
    }
}

TEST_F(ArrayTest, ResetSetsTheCapacityAndEmpties) {
    TOVFArray<int> a;
    a.Add(10);
    // The capacity becomes exactly what was asked, without the spare room of the growth rule.
    // Asking for 0 gives the storage back.
    a.RemoveAll(64);
    EXPECT_EQ(0, a.GetSize());
    EXPECT_EQ(64, a.capacity);
    EXPECT_NE(nullptr, a.data);
    a.RemoveAll(0);
    EXPECT_EQ(0, a.capacity);
    EXPECT_EQ(nullptr, a.data);
}

TEST_F(ArrayTest, FreeDataClearsAllThreeFields) {
    TOVFArray<> a;
    a.AddSpace(5, 8);
    a.FreeData();
    EXPECT_EQ(nullptr, a.data);
    EXPECT_EQ(0, a.count);
    EXPECT_EQ(0, a.capacity);
}

TEST_F(ArrayTest, FailedGrowthLeavesTheArrayAsItWas) {
    TOVFArray<int> a;
    for (int i = 0; i < 33; ++i)
        *a.GetAt(a.Add(1)) = i;
    void* storage = a.data;
    // All 33 places are in use, so both calls below need memory. InsertAt must get it before
    // moving any element, or the contents checked at the end would be shifted.
    TOVMem::FailAfter(0);
    EXPECT_EQ(-1, a.Add(1));
    EXPECT_EQ(-1, a.InsertAt(0, 1));
    EXPECT_EQ(33, a.GetSize());
    EXPECT_EQ(33, a.capacity);
    EXPECT_EQ(storage, a.data);
    for (int i = 0; i < 33; ++i)
        ASSERT_EQ(i, *a.GetAt(i));
}

TEST_F(ArrayTest, FailedResetKeepsTheOldCapacity) {
    TOVFArray<int> a;
    a.Add(1);
    TOVMem::FailAfter(0);
    // The count drops to 0 even though the new block cannot be had. The capacity must go on
    // describing the old block, or the 33 additions below would write past its end.
    a.RemoveAll(500);
    EXPECT_EQ(0, a.GetSize());
    EXPECT_EQ(33, a.capacity); // what the storage really holds
    TOVMem::FailAfter(-1);
    for (int i = 0; i < 33; ++i)
        a.Add(1); // within the kept storage: no write past it
    EXPECT_EQ(33, a.GetSize());
}

TEST_F(ArrayTest, FailedInitLeavesTheArrayEmpty) {
    TOVFArray<> a;
    TOVMem::FailAfter(0);
    a.Init(10, 4);
    EXPECT_EQ(0, a.GetSize());
    EXPECT_EQ(0, a.capacity);
    EXPECT_EQ(nullptr, a.data);
}

TEST_F(ArrayTest, InitWithANegativeCountGivesAnEmptyArray) {
    TOVFArray<int> a;
    // If the count stayed at -5, the next Add would hand out a negative index.
    a.Init(-5, 4);
    EXPECT_EQ(0, a.GetSize());
    EXPECT_EQ(0, a.capacity);
    EXPECT_EQ(0, a.Add(1)) << "the first new element is element 0";
    EXPECT_EQ(1, a.GetSize());
}

TEST_F(ArrayTest, CountsThatCannotBeHadAreRefused) {
    TOVFArray<> a;
    a.AddSpace(10, 4);
    // With ten elements present, adding 0x7FFFFFFF exceeds the largest int, while 0x20000000
    // elements of 4 bytes alone make 0x80000000 bytes, one more than an int can hold.
    EXPECT_EQ(-1, a.AddSpace(-1, 4));
    EXPECT_EQ(-1, a.AddSpace(0x7FFFFFFF, 4)); // the count itself would overflow
    EXPECT_EQ(-1, a.AddSpace(0x20000000, 4)); // 2 GB and more of storage
    EXPECT_EQ(10, a.GetSize());
    a.FreeData();
}

TEST_F(ArrayTest, NewStringsAreEmptyAndRemovedStringsAreFreed) {
    TOVStrings list;
    int first = list.Add(3);
    EXPECT_EQ(0, first);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(0, list.GetAt(i)->GetSize());
    *list.GetAt(1) = u"held";
    list.Add(TOVString(u"last"));
    EXPECT_TRUE(*list.GetAt(3) == u"last");
    // This moves "held" from 1 to 2 and "last" from 3 to 4; the removal below brings "last" back
    // to 3.
    list.InsertAt(0, 1);
    EXPECT_EQ(0, list.GetAt(0)->GetSize());
    EXPECT_TRUE(*list.GetAt(2) == u"held");
    list.Remove(2, 1); // the leak checker of the sanitizer build sees a string that is not freed
    EXPECT_TRUE(*list.GetAt(3) == u"last");
    list.RemoveAll();
    EXPECT_EQ(0, list.GetSize());
    // Left in the list on purpose, so the destructor has a string to free.
    list.Add(TOVString(u"kept until the destructor"));
}

TEST_F(ArrayTest, NewUserKeysAreZero) {
    TOVFArray<UserKey> keys;
    keys.Add(2);
    *keys.GetAt(0) = UserKey(5, 6);
    // The old keys move up by one: the new zero key is at 0, (5, 6) at 1 and the second key from
    // Add, never written, at 2.
    keys.InsertAt(0, 1);
    EXPECT_TRUE(*keys.GetAt(0) == UserKey());
    EXPECT_TRUE(*keys.GetAt(1) == UserKey(5, 6));
    EXPECT_TRUE(*keys.GetAt(2) == UserKey(0, 0));
}

} // namespace
