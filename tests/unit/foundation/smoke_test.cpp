/*
 * Writes one integer to a fresh ByteStream and expects a length of four bytes.
 */
#include <gtest/gtest.h>
#include "bytestream.h"
TEST(Smoke, Builds) { ByteStream b; b.WriteInt(1); EXPECT_EQ(4, b.GetLength()); }
