#include "builder/notation/ColourMaths.h"
#include "builder/notation/HexColour.h"

#include <gtest/gtest.h>
#include <limits>

using namespace brevora;

TEST(ColourMaths, CmykRule)
{
    struct Case {
        double c, m, y, k;
        int red, green, blue;
    };
    const Case cases[] = {
        {0, 0, 0, 0, 255, 255, 255},     // every channel 511: white
        {0, 0, 0, 100, 0, 0, 0},         // 256 - 0 + (255 - 255) = 256: low byte 0
        {100, 0, 0, 0, 0, 191, 191},     // k = 191.25; red held at 256, the others 447
        {0, 100, 0, 0, 255, 0, 255},
        {0, 0, 0, 50, 127, 127, 127},    // 383.5 truncated
        {0, 0, 0, 99, 2, 2, 2},          // 258.55: just above the bottom
        {100, 100, 100, 100, 0, 0, 0},   // far below 256: held at 256
        {-50, 0, 0, 0, 255, 255, 255},   // far above 511: held at 511
        {12.5, 0, 0, 0, 215, 247, 247},  // fractions count: k = 247.03125
    };
    for (const Case& t : cases)
        EXPECT_EQ(cmykColour(t.c, t.m, t.y, t.k), rgbColour(t.red, t.green, t.blue))
            << t.c << "/" << t.m << "/" << t.y << "/" << t.k;
    const double nan = std::numeric_limits<double>::quiet_NaN();
    EXPECT_EQ(cmykColour(nan, 0, 0, 0), 0) << "no number lands on the bottom of the range";
    EXPECT_EQ(cmykColour(0, 0, 0, -std::numeric_limits<double>::infinity()), 0xFFFFFF);
}

TEST(ColourMaths, RgbKeepsTheLowEightBitsOfEachChannel)
{
    EXPECT_EQ(rgbColour(255, 0, 0), 0x0000FF);
    EXPECT_EQ(rgbColour(0, 0, 255), 0xFF0000);
    EXPECT_EQ(rgbColour(256, 257, 511), rgbColour(0, 1, 255));
    EXPECT_EQ(rgbColour(-1, 0, 0), 0x0000FF);
    const Colour c = rgbColour(0x12, 0x34, 0x56);
    EXPECT_EQ(redOf(c), 0x12);
    EXPECT_EQ(greenOf(c), 0x34);
    EXPECT_EQ(blueOf(c), 0x56);
}

TEST(ColourMaths, HexFieldReadsWhatIsThereOrNothing)
{
    const std::pair<const char*, std::optional<Colour>> cases[] = {
        {"FF", 0x0000FF},        // characters 1 and 2 are red; missing pairs count as 0
        {"00FF", 0x00FF00},
        {"0000FF", 0xFF0000},
        {"996633", 0x336699},
        {"abcdef", 0xEFCDAB},
        {"GG1234", std::nullopt},
        {"12 4G", std::nullopt},
        {"", std::nullopt},
        {"-1", std::nullopt},
    };
    for (const auto& [text, colour] : cases)
        EXPECT_EQ(readHexColour(text), colour) << text;
    EXPECT_EQ(hexToColour("GG1234"), 0) << "the notation itself still gives black";
}

TEST(ColourMaths, ColourEntries)
{
    Document doc;
    auto add = [&](const char* name, Colour value, std::int32_t ref) {
        NamedColour* c = doc.colours.append(std::make_unique<NamedColour>());
        c->name = name;
        c->value = value;
        c->refID = ref;
    };
    add("Sky", 0xFFCC99, 5000);
    add("Sky", 0x123456, 6000); // a second colour of the same name, after a rename

    const std::vector<ColourEntry> list = colourEntries(doc);
    ASSERT_EQ(list.size(), 8u);
    const char* texts[] = {"-1-1-1 None", "000000 Black", "FFFFFF White", "FF0000 Red",
                           "00FF00 Green", "0000FF Blue", "99CCFF Sky", "563412 Sky"};
    const std::int32_t refs[] = {-1, 0, 1, 2, 3, 4, 5000, 6000};
    for (std::size_t i = 0; i < list.size(); ++i) {
        EXPECT_EQ(list[i].text, texts[i]);
        EXPECT_EQ(list[i].refID, refs[i]);
        EXPECT_EQ(list[i].value, entryColour(texts[i]));
        EXPECT_EQ(list[i].name, entryName(texts[i]));
        EXPECT_EQ(colourEntryAt(doc, int(i)).refID, refs[i]);
        EXPECT_EQ(colourEntryIndex(doc, refs[i]), int(i)) << "by position, not by name";
    }
    EXPECT_EQ(list[0].value, kNoColour);
    EXPECT_EQ(list[4].value, 0x00FF00) << "the lists' Green";
    EXPECT_EQ(colourEntryIndex(doc, 7777), -1);
    EXPECT_EQ(colourEntryAt(doc, 8).refID, 0);
    EXPECT_EQ(colourEntryAt(doc, -3).refID, 0);
    EXPECT_EQ(colourEntryText(0x336699, "Brown"), "996633 Brown");
    EXPECT_EQ(colourEntryText(kNoColour, "None"), "-1-1-1 None");
    EXPECT_EQ(entryName("FF0000"), "");
}
