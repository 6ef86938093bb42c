/*
 * Pins down the stored string format: a 32-bit length, then a 32-bit padded length rounded up to a
 * multiple of four, then the bytes zero-padded to that padded length. Two APIs are checked. The
 * std::string/ByteReader form reports bad input by returning an empty optional. The
 * BinaryWriter/BoundedReader form throws FormatError with a fixed message. Reading trims blanks
 * and control characters and stops at the first zero byte. Lists are a count followed by that many
 * strings, and fixed fields keep at most size-1 bytes.
 */
#include "storage/StringReaderWriter.h"

#include <gtest/gtest.h>

using namespace brevora;
namespace srw = brevora::StringReaderWriter;

namespace {

// Bytes of v as writeInt32 produces them; the expected byte strings below are assembled from
// these.
std::string le(std::int32_t v)
{
    std::string out;
    srw::writeInt32(out, v);
    return out;
}

// Encodes s through the BinaryWriter path, so the CountedString cases check that writer rather
// than writeString.
std::string counted(std::string_view s)
{
    BinaryWriter w;
    srw::write(w, s);
    return w.take();
}

} // namespace

TEST(StringReaderWriter, WritesLengthPaddedLengthAndZeroPadding)
{
    // Each expected value is length, padded length, then padded bytes: "index.html" has 10 bytes,
    // padded to 12 with two zeros.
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
        // atEnd shows that reading consumed the padding as well, not just the stored length's
        // worth of bytes.
        EXPECT_TRUE(in.atEnd());
    }
    // -2 in two's complement, low byte first.
    EXPECT_EQ(le(-2), std::string("\xFE\xFF\xFF\xFF", 4));
}

TEST(StringReaderWriter, ReadsTrimmedAndCutAtZero)
{
    // The first case strips space, tab, CR and LF from both ends; the second stops at the zero
    // inside the stored length of 6.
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
    // Refused in order: a negative length, a negative padded length, a padded length of 8 with
    // only 4 bytes present, a length with no padded length after it, and no bytes at all.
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
    // A list count of 2^30 followed by a single int, and a negative count: both give no value.
    const std::string hugeList = le(1 << 30) + le(0), negativeList = le(-1);
    ByteReader huge(hugeList);
    EXPECT_FALSE(srw::readStringList(huge).has_value());
    ByteReader negative(negativeList);
    EXPECT_FALSE(srw::readStringList(negative).has_value());
}

TEST(StringReaderWriter, StringListRoundTrip)
{
    // The empty entry checks that a zero-length string with no padding bytes survives inside a
    // list.
    const std::vector<std::string> list = {"one", "", "three3", "name=value"};
    std::string out;
    srw::writeStringList(out, list);
    ByteReader in(out);
    EXPECT_EQ(srw::readStringList(in), list);
    EXPECT_TRUE(in.atEnd());
}

// The BinaryWriter and BoundedReader forms used by the document reader and writer.
TEST(CountedString, StoresLengthPaddedLengthAndPaddedBytes)
{
    struct Case {
        std::string value;
        std::string bytes;
    };
    // For "abcde": length 5, padded length 8, then three zero bytes after the text.
    const Case cases[] = {
        {"", le(0) + le(0)},
        {"abcde", le(5) + le(8) + std::string("abcde\0\0\0", 8)},
        {"abcd", le(4) + le(4) + "abcd"},
        {"a", le(1) + le(4) + std::string("a\0\0\0", 4)},
    };
    for (const Case& c : cases) {
        const std::string bytes = counted(c.value);
        EXPECT_EQ(bytes, c.bytes) << c.value;
        BoundedReader r(bytes.data(), bytes.size());
        EXPECT_EQ(srw::read(r), c.value);
        // A remaining count of zero shows the reader also skipped the padding.
        EXPECT_EQ(r.remaining(), 0u);
    }
}

TEST(CountedString, ReadingTrimsBlanksAndControlCharacters)
{
    // Leading space, tab, CR and LF, and trailing 0x01, 0x1F and space, are all stripped; the
    // inner space stays.
    const std::string bytes = counted(" \t\r\n  Hello World \x01\x1f ");
    BoundedReader r(bytes.data(), bytes.size());
    EXPECT_EQ(srw::read(r), "Hello World");
    // Bytes above 0x7F are text, not control characters.
    EXPECT_EQ(srw::trimmed("\xc3\xa9t\xc3\xa9 "), "\xc3\xa9t\xc3\xa9");
}

TEST(CountedString, DamagedLengthsAreRefusedWithoutAllocating)
{
    struct Case {
        std::string bytes;
        std::string message;
    };
    // The second case fails because padded length 4 is below length 5. The third claims 0x7fffffff
    // bytes with only four present and must fail as end of file.
    const Case cases[] = {
        {le(-1) + le(0), "Bad string length -1. File may be damaged."},
        {le(5) + le(4) + "abcd", "Bad padded string length 4. File may be damaged."},
        {le(0x7fffffff) + le(0x7fffffff) + "abcd", "Unexpected end of file. File may be damaged."},
        {le(5) + le(8) + "abc", "Unexpected end of file. File may be damaged."},
        {le(3), "Unexpected end of file. File may be damaged."},
    };
    for (const Case& c : cases) {
        BoundedReader r(c.bytes.data(), c.bytes.size());
        try {
            srw::read(r);
            // Reached only when read returns instead of throwing.
            ADD_FAILURE() << "accepted " << c.message;
        } catch (const FormatError& e) {
            EXPECT_EQ(e.message, c.message);
        }
    }
}

TEST(StringList, CountIsCheckedAgainstTheBytesLeft)
{
    BinaryWriter w;
    srw::writeList(w, {"one", "", "three"});
    const std::string good = w.take();
    BoundedReader r(good.data(), good.size());
    EXPECT_EQ(srw::readList(r), (std::vector<std::string>{"one", "", "three"}));

    // Two strings claimed, one present: refused before the second is looked for.
    std::string bad = le(2) + counted("x");
    BoundedReader r2(bad.data(), bad.size());
    EXPECT_THROW(srw::readList(r2), FormatError);
    // A count of 0x40000000 with nothing after it, and a count of -3, both throw.
    std::string huge = le(0x40000000);
    BoundedReader r3(huge.data(), huge.size());
    EXPECT_THROW(srw::readList(r3), FormatError);
    std::string negative = le(-3);
    BoundedReader r4(negative.data(), negative.size());
    EXPECT_THROW(srw::readList(r4), FormatError);
}

TEST(FixedField, CutsToFieldSizeMinusOneWithoutSplittingUtf8)
{
    // A field size of 56 keeps at most 55 bytes; the byte at index 55 below is zero.
    EXPECT_EQ(srw::cutToField(std::string(60, 'c'), 56), std::string(55, 'c'));
    EXPECT_EQ(srw::cutToField("short", 56), "short");
    // "aaa" + e-acute (2 bytes) in a 5-byte field: 4 bytes fit, the sequence would be split.
    EXPECT_EQ(srw::cutToField("aaa\xc3\xa9", 5), "aaa");
    // Here the two-byte sequence ends within the four bytes that fit, so it is kept.
    EXPECT_EQ(srw::cutToField("aa\xc3\xa9x", 5), "aa\xc3\xa9");

    BinaryWriter w;
    srw::writeFixed(w, std::string(60, 'n'), 56);
    w.i32(77);
    const std::string bytes = w.take();
    // writeFixed wrote all 56 field bytes, so the following i32 occupies bytes 56 to 59.
    ASSERT_EQ(bytes.size(), 60u);
    EXPECT_EQ(bytes[55], '\0');
    BoundedReader r(bytes.data(), bytes.size());
    EXPECT_EQ(srw::readFixed(r, 56), std::string(55, 'n'));
    // Reading back 77 shows that readFixed consumed exactly the 56 field bytes.
    EXPECT_EQ(r.i32(), 77);
}
