#include "storage/StringReaderWriter.h"

#include <gtest/gtest.h>

using namespace brevora;
namespace srw = brevora::StringReaderWriter;

namespace {

std::string le(std::int32_t v)
{
    std::string out;
    srw::writeInt32(out, v);
    return out;
}

} // namespace

TEST(StringReaderWriter, WritesLengthPaddedLengthAndZeroPadding)
{
    const std::pair<std::string, std::string> cases[] = {
        {"", le(0) + le(0)},
        {"abc", le(3) + le(4) + std::string("abc\0", 4)},
        {"abcdefgh", le(8) + le(8) + "abcdefgh"},
        {"index.html", le(10) + le(12) + std::string("index.html\0\0", 12)},
    };
    for (const auto& [text, bytes] : cases) {
        std::string out;
        srw::writeString(out, text);
        EXPECT_EQ(out, bytes) << text;
        ByteReader in(out);
        EXPECT_EQ(srw::readString(in), text);
        EXPECT_TRUE(in.atEnd());
    }
    EXPECT_EQ(le(-2), std::string("\xFE\xFF\xFF\xFF", 4));
}

TEST(StringReaderWriter, ReadsTrimmedAndCutAtZero)
{
    const std::pair<std::string, std::string> cases[] = {
        {le(8) + le(8) + "  ab\t\r\n ", "ab"},
        {le(6) + le(8) + std::string("ab\0cd\0\0\0", 8), "ab"},
        {le(12) + le(4) + "abcd", "abcd"}, // never past the stored length
    };
    for (const auto& [bytes, text] : cases) {
        ByteReader in(bytes);
        EXPECT_EQ(srw::readString(in), text);
    }
}

TEST(StringReaderWriter, RefusesImpossibleLengths)
{
    const std::string cases[] = {
        le(-1) + le(0),
        le(4) + le(-4),
        le(4) + le(8) + "abcd", // stored length beyond the end
        le(4),
        "",
    };
    for (const auto& bytes : cases) {
        ByteReader in(bytes);
        EXPECT_FALSE(srw::readString(in).has_value());
    }
    const std::string hugeList = le(1 << 30) + le(0), negativeList = le(-1);
    ByteReader huge(hugeList);
    EXPECT_FALSE(srw::readStringList(huge).has_value());
    ByteReader negative(negativeList);
    EXPECT_FALSE(srw::readStringList(negative).has_value());
}

TEST(StringReaderWriter, StringListRoundTrip)
{
    const std::vector<std::string> list = {"one", "", "three3", "name=value"};
    std::string out;
    srw::writeStringList(out, list);
    ByteReader in(out);
    EXPECT_EQ(srw::readStringList(in), list);
    EXPECT_TRUE(in.atEnd());
}
