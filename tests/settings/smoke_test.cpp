/*
 * Checks that the test support's TempDir, writeFile and readFile keep binary bytes, including an
 * embedded NUL.
 */
#include <gtest/gtest.h>
#include "test_support.h"

TEST(Support, TempDirRoundTrip)
{
    brevora::test::TempDir dir;
    brevora::test::writeFile(dir.file("a.bin"), std::string("x\0y", 3));
    EXPECT_EQ(brevora::test::readFile(dir.file("a.bin")), std::string("x\0y", 3));
}
