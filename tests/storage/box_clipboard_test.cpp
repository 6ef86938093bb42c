// Pictures that travel with a copied box: taken out of one document's picture store at
// Copy, and given IDs valid in the store of the document the box is pasted into.
#include "model/PageObjects.h"
#include "model/UniqueIds.h"
#include "storage/BoxClipboard.h"
#include "storage/PictureStore.h"
#include "test_support.h"

#include <gtest/gtest.h>
#include <vector>

using namespace brevora;
using namespace brevora::test;

namespace {

QImage filled(QColor c, int w = 6, int h = 4)
{
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(c);
    return img;
}

QColor stored(const std::string& store, std::int32_t id)
{
    QImage img;
    if (!PictureStore().readPicture(store, img, id) || img.isNull())
        return {};
    return img.pixelColor(0, 0);
}

int recordCount(const std::string& store)
{
    std::vector<PictureRecord> records;
    PictureStore::listRecords(store, records);
    return int(records.size());
}

PictureBox pictureBox(std::int32_t id)
{
    PictureBox p;
    p.file = "/pictures/red.png";
    p.pictureID = p.secondPictureID = id;
    return p;
}

struct Stores {
    Stores()
    {
        PictureStore mmi;
        EXPECT_TRUE(mmi.addPicture(a, "/pictures/red.png", filled(Qt::red), 1001));
        // The other document happens to hold a picture under the same ID.
        EXPECT_TRUE(mmi.addPicture(b, "/pictures/blue.png", filled(Qt::blue), 1001));
    }
    TempDir dir;
    std::string a = dir.file("a.tmp");
    std::string b = dir.file("b.tmp");
};

} // namespace

TEST(BoxClipboard, APictureBoxSharesItsPictureWithinItsDocumentAndBringsItToAnother)
{
    Stores s;
    const PictureBox copied = pictureBox(1001);
    const ClipboardPictures pictures = readBoxPictures(copied, s.a);
    ASSERT_EQ(pictures.size(), 1u);
    EXPECT_EQ(pictures.at(1001).pixelColor(0, 0), QColor(Qt::red));

    // Pasted into the same document: the same picture ID, nothing stored again.
    PictureBox same = copied;
    UniqueIds idsA;
    ASSERT_TRUE(adoptPictures(same, true, pictures, s.a, idsA));
    EXPECT_EQ(same.pictureID, 1001);
    EXPECT_EQ(recordCount(s.a), 1);

    // Pasted into another document: stored there under a new ID, which both IDs name.
    PictureBox other = copied;
    UniqueIds idsB;
    ASSERT_TRUE(adoptPictures(other, false, pictures, s.b, idsB));
    EXPECT_NE(other.pictureID, 1001);
    EXPECT_EQ(other.secondPictureID, other.pictureID);
    EXPECT_EQ(stored(s.b, other.pictureID), QColor(Qt::red));
    EXPECT_EQ(stored(s.b, 1001), QColor(Qt::blue));
    EXPECT_EQ(recordCount(s.b), 2);
}

TEST(BoxClipboard, ThePictureIsStoredAgainWhenItsOwnStoreNoLongerHoldsIt)
{
    Stores s;
    const PictureBox copied = pictureBox(1001);
    const ClipboardPictures pictures = readBoxPictures(copied, s.a);
    // The same document, but its store was started afresh (a reopened document).
    const std::string fresh = s.dir.file("fresh.tmp");
    PictureBox pasted = copied;
    UniqueIds ids;
    ASSERT_TRUE(adoptPictures(pasted, true, pictures, fresh, ids));
    EXPECT_NE(pasted.pictureID, 0);
    EXPECT_EQ(stored(fresh, pasted.pictureID), QColor(Qt::red));

    // A picture the clipboard could not take names no picture in the other document.
    PictureBox lost = pictureBox(4444);
    EXPECT_TRUE(readBoxPictures(lost, s.a).empty());
    UniqueIds idsB;
    ASSERT_TRUE(adoptPictures(lost, false, {}, s.b, idsB));
    EXPECT_EQ(lost.pictureID, 0);
    EXPECT_EQ(lost.secondPictureID, 0);
}

TEST(BoxClipboard, ATableCarriesTheFilledPicturesOfItsCells)
{
    Stores s;
    ASSERT_TRUE(PictureStore().addPicture(s.a, "/pictures/green.png", filled(Qt::green), 1002));
    TableBox table;
    table.rows = 1;
    table.columns = 3;
    table.cells.resize(3);
    table.cells[0].picture = pictureBox(1001);
    table.cells[1].picture = pictureBox(1002);
    table.cells[2].picture = pictureBox(1001); // the same picture twice
    const ClipboardPictures pictures = readBoxPictures(table, s.a);
    EXPECT_EQ(pictures.size(), 2u);

    UniqueIds ids;
    ASSERT_TRUE(adoptPictures(table, false, pictures, s.b, ids));
    const std::int32_t red = table.cells[0].picture.pictureID;
    const std::int32_t green = table.cells[1].picture.pictureID;
    EXPECT_NE(red, green);
    EXPECT_EQ(table.cells[2].picture.pictureID, red);
    EXPECT_EQ(stored(s.b, red), QColor(Qt::red));
    EXPECT_EQ(stored(s.b, green), QColor(Qt::green));
    // One record per picture, not per cell.
    EXPECT_EQ(recordCount(s.b), 3);
}
