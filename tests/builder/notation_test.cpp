/*
 * Tests colour notation and the page-encoding table. Colours keep red in the low byte and are
 * written as six upper-case hex digits in red-green-blue order. For example, 0x336699 holds red
 * 0x99, green 0x66 and blue 0x33, so it is written "996633". PageEncodings pairs label strings
 * with charset names by index.
 */
#include "builder/notation/HexColour.h"
#include "builder/notation/PageEncodings.h"

#include <gtest/gtest.h>

using namespace brevora;

TEST(ColourNotation, WritesRedGreenBlueInUpperCase)
{
    EXPECT_EQ(colourToHex(0x336699), "996633");
    EXPECT_EQ(colourToHex(255), "FF0000");
    EXPECT_EQ(colourToHex(255 * 65536), "0000FF");
    EXPECT_EQ(colourToHex(0), "000000");
    EXPECT_EQ(colourToHex(static_cast<Colour>(0x7F0A0B0C)), "0C0B0A"); // top byte ignored
}

TEST(ColourNotation, ReadsSixDigitsBack)
{
    // Lower-case digits are read as well. Empty or non-hex text gives 0, and a written colour
    // reads back unchanged.
    EXPECT_EQ(hexToColour("996633"), 0x336699);
    EXPECT_EQ(hexToColour("FF0000"), 255);
    EXPECT_EQ(hexToColour("0000ff"), 0xFF0000);
    EXPECT_EQ(hexToColour("996633 Brown"), 0x336699); // only the first six characters count
    EXPECT_EQ(hexToColour(""), 0);
    EXPECT_EQ(hexToColour("zz0000"), 0);
    // Shorter texts convert what lies in the reordered positions: "ABCD" gives CD, AB.
    EXPECT_EQ(hexToColour("ABCD"), 0xCDAB);
    EXPECT_EQ(hexToColour(colourToHex(0x123456)), 0x123456);
}

// The table has 29 entries. Index 0 is "none" with an empty charset, and indices past either end
// give an empty charset rather than failing.
TEST(PageEncodings, CharsetsByIndex)
{
    const PageEncodings table;
    ASSERT_EQ(table.labels().size(), 29u);
    EXPECT_EQ(table.labels()[0], "none");
    EXPECT_EQ(table.charset(0), "");
    EXPECT_EQ(table.charset(1), "ISO-8859-1");
    EXPECT_EQ(table.charset(5), "ISO-8859-6");
    EXPECT_EQ(table.charset(7), "ISO-8859-6");
    EXPECT_EQ(table.labels()[8], "Central Europe (x-mac-cebtraleurroman)");
    EXPECT_EQ(table.charset(9), "KO18-R");
    EXPECT_EQ(table.charset(26), "UTF-8");
    EXPECT_EQ(table.charset(28), "UTF-32");
    EXPECT_EQ(table.charset(29), "");
    EXPECT_EQ(table.charset(-1), "");
}
