// The multi-image picture store: record layout, reading back, refusals.
#include "recording_messenger.h"
#include "storage/PictureStore.h"
#include "storage_test_util.h"
#include "test_support.h"

#include <QBuffer>
#include <QFile>

#include <gtest/gtest.h>

using namespace brevora;
using namespace brevora::test;

namespace {

// A picture whose every pixel differs, so that a sheared or flipped read shows.
QImage pattern(int w, int h)
{
    QImage img(w, h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            img.setPixel(x, y, qRgb(10 + x * 20, 100 + y * 30, (x * 7 + y * 13) % 256));
    return img;
}

// Sizes must match, then every pixel is compared as `QRgb`, so the two images may use different
// formats.
bool samePixels(const QImage& a, const QImage& b)
{
    if (a.size() != b.size())
        return false;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (a.pixel(x, y) != b.pixel(x, y))
                return false;
    return true;
}

} // namespace

// Each row is width × 3 bytes rounded up to a multiple of 4: 3 → 9 → 12, 2 → 6 → 8, 4 → 12, 1 → 3
// → 4, 5 → 15 → 16.
TEST(PictureStore, RowsArePaddedToFourBytesAndReadBackUnsheared)
{
    struct Case {
        int width, height;
        int row;
    };
    for (const Case c : {Case{3, 2, 12}, Case{2, 3, 8}, Case{4, 1, 12}, Case{1, 1, 4}, Case{5, 4, 16}}) {
        TempDir dir;
        const std::string store = dir.file("swap.tmp");
        PictureStore mmi;
        const QImage img = pattern(c.width, c.height);
        ASSERT_TRUE(mmi.addPicture(store, "/pictures/p.png", img, 4242));
        const std::string b = readFile(store);
        // The four-byte magic includes its NUL, so the expected string is built with an explicit
        // length.
        EXPECT_EQ(b.substr(0, 4), std::string("MMI\0", 4));
        EXPECT_EQ(le32(b, 4), 1);
        EXPECT_EQ(le32(b, 8), 3);
        EXPECT_EQ(le32(b, 12), 0);
        EXPECT_EQ(std::string(b.c_str() + 16), "/pictures/p.png");
        // A record starts at 16 after the file header: the name at 0, the picture ID at 56, width
        // at 60, height at 64, the word at 68, and the pixel data size at 72.
        EXPECT_EQ(le32(b, 16 + 56), 4242);
        EXPECT_EQ(le32(b, 16 + 60), c.width);
        EXPECT_EQ(le32(b, 16 + 64), c.height);
        EXPECT_EQ(le32(b, 16 + 68), 3);
        EXPECT_EQ(le32(b, 16 + 72), c.row * c.height);
        // The file is exactly header, record and pixel data, with nothing after them.
        ASSERT_EQ(b.size(), std::size_t(16 + 76 + c.row * c.height));
        // Bottom row first, blue green red, zero padding.
        const std::size_t data = 16 + 76;
        // Rows are stored bottom row first, so the first data bytes hold the bottom-left pixel.
        const QRgb bottomLeft = img.pixel(0, c.height - 1);
        EXPECT_EQ(std::uint8_t(b[data]), qBlue(bottomLeft));
        EXPECT_EQ(std::uint8_t(b[data + 1]), qGreen(bottomLeft));
        EXPECT_EQ(std::uint8_t(b[data + 2]), qRed(bottomLeft));
        for (int pad = c.width * 3; pad < c.row; ++pad)
            EXPECT_EQ(b[data + pad], '\0');

        QImage back;
        // Reading back by ID must undo both the row order and the padding.
        ASSERT_TRUE(mmi.readPicture(store, back, 4242));
        EXPECT_TRUE(samePixels(back, img)) << c.width << "x" << c.height;
    }
}

TEST(PictureStore, SeveralPicturesAreFoundByIdAndUnknownIdsFailSilently)
{
    TempDir dir;
    const std::string store = dir.file("swap.tmp");
    RecordingMessenger messages;
    PictureStore mmi(messages);
    ASSERT_TRUE(mmi.addPicture(store, "a", pattern(7, 3), 1));
    ASSERT_TRUE(mmi.addPicture(store, "b", pattern(2, 9), 2));
    ASSERT_TRUE(mmi.addPicture(store, "c", pattern(5, 5), 3));
    QImage img;
    ASSERT_TRUE(mmi.readPicture(store, img, 2));
    EXPECT_TRUE(samePixels(img, pattern(2, 9)));
    ASSERT_TRUE(mmi.readPicture(store, img, 3));
    EXPECT_TRUE(samePixels(img, pattern(5, 5)));

    // A failed lookup leaves the target image unchanged and posts no message.
    QImage untouched = pattern(1, 1);
    EXPECT_FALSE(mmi.readPicture(store, untouched, 99));
    EXPECT_TRUE(samePixels(untouched, pattern(1, 1)));
    EXPECT_TRUE(messages.messages.empty());
}

TEST(PictureStore, LongSourcePathIsCutToFiftyFiveCharacters)
{
    TempDir dir;
    const std::string store = dir.file("swap.tmp");
    PictureStore mmi;
    // An 80-character path is cut to 55 characters, which fit the 56-byte name field with its NUL.
    const std::string path = "/" + std::string(79, 'p');
    ASSERT_TRUE(mmi.addPicture(store, path, pattern(2, 2), 77));
    std::vector<PictureRecord> records;
    ASSERT_TRUE(PictureStore::listRecords(store, records));
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].name, path.substr(0, 55));
    EXPECT_EQ(records[0].pictureID, 77);
    EXPECT_EQ(records[0].width, 2);
    QImage img;
    EXPECT_TRUE(mmi.readPicture(store, img, 77));
}

// With the .PMT extension the first record begins at offset 0: its name is at 0 and its ID at 56.
TEST(PictureStore, PmtStoresHaveNoFileHeader)
{
    TempDir dir;
    const std::string store = dir.file("pictures.PMT");
    PictureStore mmi;
    ASSERT_TRUE(mmi.addPicture(store, "x", pattern(3, 3), 5));
    ASSERT_TRUE(mmi.addPicture(store, "y", pattern(1, 2), 6));
    const std::string b = readFile(store);
    EXPECT_EQ(std::string(b.c_str()), "x");
    EXPECT_EQ(le32(b, 56), 5);
    QImage img;
    ASSERT_TRUE(mmi.readPicture(store, img, 6));
    EXPECT_TRUE(samePixels(img, pattern(1, 2)));
}

// Each of the five failing calls posts exactly one message, in call order.
TEST(PictureStore, RefusalsShowTheirMessages)
{
    TempDir dir;
    const std::string notStore = dir.file("other.tmp");
    writeFile(notStore, "GIF89a and then some");
    RecordingMessenger messages;
    PictureStore mmi(messages);
    EXPECT_FALSE(mmi.addPicture(notStore, "x", pattern(1, 1), 1));
    QImage img;
    EXPECT_FALSE(mmi.readPicture(notStore, img, 1));
    EXPECT_FALSE(mmi.readPicture(dir.file("missing.tmp"), img, 1));
    // A null image cannot be added.
    EXPECT_FALSE(mmi.addPicture(dir.file("store.tmp"), "x", QImage(), 1));
    // A store in a folder that does not exist cannot be created.
    EXPECT_FALSE(mmi.addPicture(dir.file("no/such/folder/store.tmp"), "x", pattern(1, 1), 1));
    ASSERT_EQ(messages.messages.size(), 5u);
    EXPECT_EQ(messages.messages[0].caption, "Error");
    EXPECT_EQ(messages.messages[0].text, "This is not a valid Multi Image File!");
    EXPECT_EQ(messages.messages[1].text, "This is not a valid Multi Image File");
    EXPECT_EQ(messages.messages[2].text, "Can not open image file: mmi->ReadMMIFile: " + dir.file("missing.tmp"));
    EXPECT_EQ(messages.messages[3].caption, "rGDIB error");
    EXPECT_EQ(messages.messages[3].text, "operation failed");
    EXPECT_EQ(messages.messages[4].caption, "Error");
    EXPECT_EQ(messages.messages[4].text, "Can not open file");
    EXPECT_EQ(messages.messages[4].icon, MessageIcon::Warning);
}

// Each case patches fields of a good one-picture store and expects the read to fail and leave the
// image null. Size cases fail silently, while shape cases report the damaged-picture message.
TEST(PictureStore, DamagedRecordsAreRefusedWithoutAllocatingForThem)
{
    TempDir dir;
    const std::string store = dir.file("swap.tmp");
    PictureStore mmi;
    ASSERT_TRUE(mmi.addPicture(store, "a", pattern(3, 2), 1));
    const std::string good = readFile(store);
    struct Case {
        const char* what;
        // Each pair gives an offset and a 32-bit value written with `put32`.
        std::vector<std::pair<std::size_t, std::int32_t>> fields; // offset, value
        std::string message; // empty: fails silently
    };
    const std::string damaged = "Picture 1 in the image file is damaged.";
    const Case cases[] = {
        {"size past the end", {{16 + 72, 0x7fffffff}}, ""},
        {"negative size", {{16 + 72, -24}}, ""},
        {"size does not match width", {{16 + 60, 5}}, damaged},
        {"huge width", {{16 + 60, 0x40000000}}, damaged},
        {"zero height", {{16 + 64, 0}}, damaged},
        {"two bytes per pixel", {{16 + 68, 2}}, damaged},
        {"CMYK", {{16 + 68, 4}}, "Sorry, this application does not support CMYK images"},
        // Found by fuzzing: row size x height overflows 64 bits.
        {"width x height beyond 64 bits", {{16 + 60, 2021155680}, {16 + 64, 1986617953}}, damaged},
        {"largest width and height", {{16 + 60, 0x7fffffff}, {16 + 64, 0x7fffffff}}, damaged},
    };
    for (const Case& c : cases) {
        std::string b = good;
        for (const auto& [offset, value] : c.fields)
            put32(b, offset, value);
        writeFile(store, b);
        RecordingMessenger messages;
        PictureStore reader(messages);
        QImage img;
        EXPECT_FALSE(reader.readPicture(store, img, 1)) << c.what;
        EXPECT_TRUE(img.isNull()) << c.what;
        if (c.message.empty())
            EXPECT_TRUE(messages.messages.empty()) << c.what;
        else
            EXPECT_EQ(messages.texts(), std::vector<std::string>{c.message}) << c.what;
    }
    // A store cut anywhere never reads past its end.
    for (std::size_t len = 0; len < good.size(); ++len) {
        QByteArray bytes(good.data(), qsizetype(len));
        QBuffer buf(&bytes);
        buf.open(QIODevice::ReadOnly);
        QImage img;
        EXPECT_FALSE(mmi.readPicture(buf, true, img, 1)) << len;
    }
}

// Records whose IDs are not in the kept list get their ID set to -1, ID 0 included, and the file
// keeps its size because no record is removed.
TEST(PictureStore, CleanMarksUnreferencedRecordsDeletedInPlace)
{
    TempDir dir;
    const std::string store = dir.file("swap.tmp");
    PictureStore mmi;
    for (std::int32_t id : {11, 12, 13, 14, 0})
        ASSERT_TRUE(mmi.addPicture(store, "p", pattern(2, 2), id));
    const std::size_t before = readFile(store).size();
    QFile file(QString::fromStdString(store));
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    ASSERT_TRUE(mmi.clean(file, true, {12, 14}));
    file.close();
    std::vector<PictureRecord> records;
    ASSERT_TRUE(PictureStore::listRecords(store, records));
    std::vector<std::int32_t> ids;
    for (const auto& r : records)
        ids.push_back(r.pictureID);
    EXPECT_EQ(ids, (std::vector<std::int32_t>{-1, 12, -1, 14, -1}));
    EXPECT_EQ(readFile(store).size(), before);
}

// `/dev/full` makes every write fail, and the store must report this through the messenger.
TEST(PictureStore, AFailedWriteIsReported)
{
    // Every write to /dev/full fails as on a full disk.
    if (!QFile::exists("/dev/full"))
        GTEST_SKIP() << "no /dev/full";
    RecordingMessenger messages;
    PictureStore mmi(messages);
    EXPECT_FALSE(mmi.addPicture("/dev/full", "x", pattern(2, 2), 1));
    EXPECT_EQ(messages.texts(), std::vector<std::string>{
        "An error occurred while adding images to the MMI file. One or more images may not have been "
        "appended to the file."});
}
