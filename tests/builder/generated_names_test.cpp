#include "builder/notation/GeneratedNames.h"
#include "model/PageObjectBase.h"

#include <gtest/gtest.h>

using namespace brevora;

TEST(GeneratedNames, NumberIsTheWrappedProduct)
{
    struct Case {
        std::int32_t page, box, number;
    };
    const Case cases[] = {
        {1, 2100000000, -94967294}, // 2 x 2,100,000,001 wraps
        {0, 0, 1},
        {1, 4, 10},
        {-1, 123456, 0},               // a master page numbered -1
        {0, 2147483647, -2147483648},  // box id + 1 wraps first
        {3, -2, -4},
    };
    for (const auto& c : cases)
        EXPECT_EQ(generatedPictureNumber(c.page, c.box), c.number) << c.page << " " << c.box;
}

TEST(GeneratedNames, ExtensionsFollowThePublishFormat)
{
    EXPECT_EQ(renderedPictureName(1, 2100000000, kExportJPEG), "pic-94967294.jpg");
    EXPECT_EQ(renderedPictureName(1, 4, kExportGIF), "pic10.gif");
    EXPECT_EQ(renderedPictureName(1, 4, kExportHTML), "pic10.jpg");
    EXPECT_EQ(renderedPictureName(1, 4, 3), "pic10.jpg");
    EXPECT_EQ(textPictureName(1, 4, kExportJPEG), "txt10.jpg");
    EXPECT_EQ(textPictureName(1, 4, kExportGIF), "txt10.gif");
    EXPECT_EQ(textPictureName(1, 4, 3), "txt10.gif");
}

TEST(GeneratedNames, FileNames)
{
    const std::pair<std::string, std::string> paths[] = {
        {"/home/anna/pics/photo.png", "photo.png"},
        {"C:\\My Pictures\\old.gif", "old.gif"},
        {"plain.jpg", "plain.jpg"},
        {"folder/", ""},
    };
    for (const auto& [in, out] : paths)
        EXPECT_EQ(fileNameOf(in), out) << in;

    const std::pair<std::string, std::string> entries[] = {
        {"file:///C:/My%20Pics/a%20b.gif", "a b.gif"},
        {"FILE:///home/anna/x.png", "x.png"},
        {"file:///home/anna/caf%C3%A9.png", "caf\xC3\xA9.png"},
        {"file:///home/anna/odd%E9.png", "odd\xE9.png"}, // bytes kept as they are
        {"file:///x%2F..%2F", ""},
        {"file:///a/..%2F%2e%2e", ""},
        {"file:///a/.", ""},
        {"relative\\dir\\pic.gif", "pic.gif"},
    };
    for (const auto& [in, out] : entries)
        EXPECT_EQ(htmlFileEntryName(in), out) << in;
}
