// Picture, background, media and text imports and the import commands:
// proxies and their improvement, source times, picture IDs, the store, and
// the messages of every failure.
#include <gtest/gtest.h>

#include "builder/encoding/JpegWriter.h"
#include "imports/ImportCommands.h"
#include "imports/PictureImport.h"
#include "imports/SourceTime.h"
#include "model/ObjectId.h"
#include "model/ObjectCreation.h"
#include "model/Pages.h"
#include "model/TableBox.h"
#include "recording_messenger.h"
#include "storage/PictureStore.h"
#include "test_support.h"

#include <QFile>
#include <fcntl.h>
#include <sys/stat.h>

using namespace brevora;

namespace {

// A picture of the given size: red left half, blue right half.
QImage halves(int width, int height)
{
    // Blue is filled first and the left half painted red, so a resampled copy still shows red near
    // its top-left corner unless it was mirrored.
    QImage image(width, height, QImage::Format_RGB888);
    image.fill(qRgb(0, 0, 200));
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width / 2; ++x)
            image.setPixel(x, y, qRgb(200, 0, 0));
    return image;
}

// Each test gets a fresh temp dir, document, preferences and messenger; SetUp adds the page every
// box and session uses and names swap.tmp in the temp dir as the picture store.
class PictureImport : public testing::Test {
protected:
    void SetUp() override
    {
        // The false argument gives an ordinary page; the table test passes true for its master
        // page.
        page = addPage(doc, false, prefs);
        store = dir.file("swap.tmp");
    }

    // Writes a halves() picture as JPEG with default encoding options and returns the path; a
    // failed write is recorded but not fatal.
    std::string jpeg(const std::string& name, int width, int height)
    {
        const std::string path = dir.file(name);
        EXPECT_TRUE(writeJpeg(EncodingOptions{}, QString::fromStdString(path), halves(width, height)));
        return path;
    }

    std::string png(const std::string& name, int width, int height)
    {
        const std::string path = dir.file(name);
        EXPECT_TRUE(halves(width, height).save(QString::fromStdString(path), "PNG"));
        return path;
    }

    // Drags a 100 x 100 picture box onto the fixture's page at 1:1 scale.
    PictureBox* newPictureBox()
    {
        return static_cast<PictureBox*>(createObjectFromDrag(doc, *page, kPictureBox, 10, 10, 110, 110, 1.0, prefs));
    }

    // Reads a stored picture back by ID from the store file, failing the test if the read fails.
    QImage stored(std::int32_t id)
    {
        QImage image;
        EXPECT_TRUE(PictureStore(ui).readPicture(store, image, id));
        return image;
    }

    // Binds document, store, preferences, page and messenger into one session for the import
    // calls.
    ImportSession session() { return ImportSession{doc, store, prefs, *page, ui}; }

    test::TempDir dir;
    Document doc;
    Preferences prefs;
    PageHeaderList* page = nullptr;
    std::string store;
    test::RecordingMessenger ui;
};

} // namespace

// A 2000 x 1500 picture is stored at factor 0.25 as 500 x 375, while its source size is kept on
// the box.
TEST_F(PictureImport, LargePictureIsStoredAsAQuarterProxyAndImprovesToFullSize)
{
    PictureBox* box = newPictureBox();
    ImportSession s = session();
    ASSERT_TRUE(getPicture(s, jpeg("big.jpg", 2000, 1500), *box, *box, false));
    EXPECT_EQ(box->pictureFactor, 0.25);
    EXPECT_EQ(box->sourceWidth, 2000);
    EXPECT_EQ(box->sourceHeight, 1500);
    EXPECT_EQ(stored(box->pictureID).size(), QSize(500, 375));
    EXPECT_TRUE(canImproveProxy(*box));

    // Each improvement raises the factor by 0.25 and stores a new picture under a new ID, copied
    // into secondPictureID: 1000 x 750, then 1500 x 1125, then the full 2000 x 1500.
    const double steps[] = {0.5, 0.75, 1.0};
    const QSize sizes[] = {{1000, 750}, {1500, 1125}, {2000, 1500}};
    for (int i = 0; i < 3; ++i) {
        const std::int32_t before = box->pictureID;
        ASSERT_TRUE(improveProxyPicture(s, box));
        EXPECT_EQ(box->pictureFactor, steps[i]);
        EXPECT_NE(box->pictureID, before);
        EXPECT_EQ(box->secondPictureID, box->pictureID);
        const QImage picture = stored(box->pictureID);
        EXPECT_EQ(picture.size(), sizes[i]);
        // Red at (10, 10) shows the left half stayed on the left through every resample.
        EXPECT_EQ(picture.pixelColor(10, 10).red() > 150, true);
    }
    EXPECT_FALSE(canImproveProxy(*box));
    ui.messages.clear();
    // At 100 % a further improvement fails with two messages, the reason first and the general one
    // second.
    EXPECT_FALSE(improveProxyPicture(s, box));
    EXPECT_EQ(ui.texts(), (std::vector<std::string>{"Picture already at 100% sample rate", "Could not resample image"}));
}

// A 600 x 400 picture is stored whole at factor 1.0 and leaves nothing to improve.
TEST_F(PictureImport, PictureThatFitsIsStoredWholeAndReimportRulesForTheFactor)
{
    PictureBox* box = newPictureBox();
    ImportSession s = session();
    ASSERT_TRUE(getPicture(s, png("small.png", 600, 400), *box, *box, false));
    EXPECT_EQ(box->pictureFactor, 1.0);
    EXPECT_EQ(stored(box->pictureID).size(), QSize(600, 400));
    EXPECT_FALSE(canImproveProxy(*box));

    // A re-import (as the import manager does) keeps the settings of a picture that fits.
    ImportContext context;
    // prepareImportContext fills an ImportContext from the document, store and messenger for the
    // re-imports below.
    prepareImportContext(context, doc, store, ui);
    box->pictureFactor = 0.5;
    box->scaleX = 2.0;
    // Re-importing a picture that fits keeps the factor 0.5 and scale 2.0 set by hand, whatever
    // proxy scale is asked for.
    ASSERT_TRUE(importPicture(context, box->file, *box, kFirstProxyScale, false));
    EXPECT_EQ(box->pictureFactor, 0.5);
    EXPECT_EQ(box->scaleX, 2.0);

    // ... and sets an improved large picture back to the proxy value.
    const std::string big = jpeg("big.jpg", 2000, 1500);
    // For a large picture the requested scale becomes the factor: 0.75 is kept, and
    // kFirstProxyScale resets it to 0.25 with a 500 x 375 stored copy.
    ASSERT_TRUE(importPicture(context, big, *box, 0.75, false));
    EXPECT_EQ(box->pictureFactor, 0.75);
    ASSERT_TRUE(importPicture(context, big, *box, kFirstProxyScale, false));
    EXPECT_EQ(box->pictureFactor, 0.25);
    EXPECT_EQ(stored(box->pictureID).size(), QSize(500, 375));
}

// A first import must clear the settings changed here beforehand and copy each picture default in
// prefs onto the box.
TEST_F(PictureImport, FirstImportResetsSettingsAndCopiesTheDefaults)
{
    PictureBox* box = newPictureBox();
    box->scaleX = 3;
    box->offsetX = 40;
    box->passThrough = true;
    prefs.defGiffColors = 64;
    prefs.defGifDither = 7;
    prefs.defGifPal = 2;
    prefs.defGiCompress = 1;
    prefs.defJPGQuality = 55;
    prefs.biLinear = true;
    prefs.autoAltText = 1;
    ImportSession s = session();
    ASSERT_TRUE(getPicture(s, png("Sunset.png", 40, 30), *box, *box, false));
    EXPECT_EQ(box->scaleX, 1.0);
    EXPECT_EQ(box->offsetX, 0);
    EXPECT_FALSE(box->passThrough);
    EXPECT_EQ(box->exportSettings.gifColors, 64);
    EXPECT_EQ(box->exportSettings.gifDither, 7);
    EXPECT_EQ(box->exportSettings.gifPalette, 2);
    EXPECT_EQ(box->exportSettings.gifCompression, 1);
    EXPECT_EQ(box->exportSettings.jpegQuality, 55);
    EXPECT_FALSE(box->exportSettings.jpegProgressive);
    EXPECT_TRUE(box->bilinear);
    // A PNG source is set to publish as JPEG.
    EXPECT_EQ(box->expformat, kExportJPEG);
    // With autoAltText on, the alt text is the file name less its last four characters: Sunset.png
    // gives Sunset, a.jpeg gives a., and abc gives an empty string.
    EXPECT_EQ(box->altText, "Sunset");
    EXPECT_EQ(autoAltTextFor("/x/a.jpeg"), "a.");
    EXPECT_EQ(autoAltTextFor("/x/abc"), "");
}

TEST_F(PictureImport, EpsPicturePublishesAsGif)
{
    // The EPS fixture is copied into the temp dir so the imported path lies inside the test's own
    // directory.
    test::writeFile(dir.file("drawing.eps"),
                    test::readFile(std::string(BREVORA_TEST_DATA) + "/pictures/pattern.eps"));
    PictureBox* box = newPictureBox();
    ImportSession s = session();
    ASSERT_TRUE(getPicture(s, dir.file("drawing.eps"), *box, *box, false));
    EXPECT_EQ(box->expformat, kExportGIF);
    // The stored picture is the 7 x 5 image decoded from the EPS file.
    EXPECT_EQ(stored(box->pictureID).size(), QSize(7, 5));
}

// Three failures follow: bytes that are not a PNG, an extension with no decoder, and an absent
// file. Each case first loads a 12 x 8 picture and changes settings, then fails an import into the
// same box.
TEST_F(PictureImport, FailedImportChangesOnlyPathAndTime)
{
    test::writeFile(dir.file("broken.png"), "not a png");
    test::writeFile(dir.file("photo.webp"), "whatever");
    struct Case {
        std::string file;
        std::vector<std::string> messages;
    };
    // Each failure adds its own messages before the same two general ones; the broken PNG adds
    // none of its own.
    const Case cases[] = {
        {dir.file("broken.png"), {"Could not open picture: im->GetPicture", "Get Picture Failed"}},
        {dir.file("photo.webp"),
         {"Could not recognize the file extension or file type.", "Could not open picture: im->GetPicture",
          "Get Picture Failed"}},
        {dir.file("missing.png"), {"CF Failed", "Could not open picture: im->GetPicture", "Get Picture Failed"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        PictureBox* box = newPictureBox();
        ImportSession s = session();
        ASSERT_TRUE(getPicture(s, png("before.png", 12, 8), *box, *box, false));
        const std::int32_t before = box->pictureID;
        box->scaleX = 2.0;
        box->altText = "kept";
        ui.messages.clear();
        EXPECT_FALSE(getPicture(s, c.file, *box, *box, false));
        EXPECT_EQ(ui.texts(), c.messages);
        // The new path is kept on the box even though the import failed.
        EXPECT_EQ(box->file, c.file);
        // The box keeps the picture it showed.
        EXPECT_EQ(box->pictureID, before);
        EXPECT_EQ(box->secondPictureID, before);
        // Settings changed by hand and the earlier source size survive the failure as well.
        EXPECT_EQ(box->scaleX, 2.0);
        EXPECT_EQ(box->altText, "kept");
        EXPECT_EQ(box->sourceWidth, 12);
        EXPECT_EQ(stored(box->pictureID).size(), QSize(12, 8));
    }
    // The first message carries the application name as its caption.
    EXPECT_EQ(ui.messages.front().caption, "Brevora");
}

TEST_F(PictureImport, SourceTimeIsTheFilesLastWriteTimeInWindowsUnits)
{
    const std::string path = png("dated.png", 8, 8);
    // 1 June 2004, 12:00:00.5 UTC.
    const struct timespec times[2] = {{1086091200, 500000000}, {1086091200, 500000000}};
    ASSERT_EQ(utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
    PictureBox* box = newPictureBox();
    ImportSession s = session();
    ASSERT_TRUE(getPicture(s, path, *box, *box, false));
    // Windows file time counts 100-nanosecond ticks from its own epoch: the seconds plus the epoch
    // offset, times 10,000,000, plus 5,000,000 ticks for the half second.
    const std::int64_t expected = (1086091200LL + 11644473600LL) * 10000000LL + 5000000LL;
    EXPECT_EQ(fileTimeValue(box->sourceTime), expected);
    // The 64-bit value is split into signed 32-bit low and high words, as the FileTime fields hold
    // it.
    EXPECT_EQ(box->sourceTime.low, std::int32_t(std::uint32_t(expected & 0xFFFFFFFF)));
    EXPECT_EQ(box->sourceTime.high, std::int32_t(expected >> 32));
    EXPECT_EQ(lastWriteTime(path), box->sourceTime);
}

// Five new boxes import the same file; each must get its own picture ID, so the set ends with five
// members.
TEST_F(PictureImport, PictureIdsStayUniqueWhenObjectIdsRepeat)
{
    const std::string path = png("one.png", 8, 8);
    ImportContext context;
    prepareImportContext(context, doc, store, ui);
    std::set<std::int32_t> ids;
    for (int i = 0; i < 5; ++i) {
        PictureBox* box = newPictureBox();
        ASSERT_TRUE(importPicture(context, path, *box, kFirstProxyScale, true));
        ids.insert(box->pictureID);
    }
    EXPECT_EQ(ids.size(), 5u);
}

// The picture goes into a table cell, with the table as owner and the last argument true.
TEST_F(PictureImport, TableCellPictureAndMasterLink)
{
    auto* table = static_cast<TableBox*>(createObjectFromDrag(doc, *page, kTableBox, 0, 0, 200, 100, 1.0, prefs));
    table->cells.resize(1);
    table->masterObject = table;  // linked to a master object
    // autoAltText is turned on to show that it gives a table cell no alt text.
    prefs.autoAltText = 1;
    ImportSession s = session();
    PictureBox& cellPicture = table->cells[0].picture;
    ASSERT_TRUE(getPicture(s, png("cell.png", 20, 10), cellPicture, *table, true));
    EXPECT_EQ(stored(cellPicture.pictureID).size(), QSize(20, 10));
    EXPECT_EQ(cellPicture.altText, "");
    // On an ordinary page a master link leaves useMasterSettings off; on the master page below it
    // is turned on.
    EXPECT_FALSE(table->useMasterSettings);

    PageHeaderList* master = addPage(doc, true, prefs);
    auto* onMaster = static_cast<PictureBox*>(createObjectFromDrag(doc, *master, kPictureBox, 0, 0, 50, 50, 1.0, prefs));
    onMaster->masterObject = onMaster;
    // Built by hand because session() always uses the fixture's page.
    ImportSession masterSession{doc, store, prefs, *master, ui};
    ASSERT_TRUE(getPicture(masterSession, png("m.png", 5, 5), *onMaster, *onMaster, false));
    EXPECT_TRUE(onMaster->useMasterSettings);
}

TEST_F(PictureImport, ImproveRefusesWhatItCannotImprove)
{
    // Each refusal is followed by the general Could not resample image message.
    ImportSession s = session();
    EXPECT_FALSE(improveProxyPicture(s, nullptr));
    PictureBox* box = newPictureBox();
    EXPECT_FALSE(improveProxyPicture(s, box));
    EXPECT_EQ(ui.texts(), (std::vector<std::string>{"No picture loaded in box", "Could not resample image"}));
    ui.messages.clear();
    box->file = dir.file("gone.jpg");
    // A box with a proxy factor but an absent original is refused, and its factor stays 0.25.
    box->pictureFactor = 0.25;
    EXPECT_FALSE(improveProxyPicture(s, box));
    EXPECT_EQ(ui.texts(), (std::vector<std::string>{"Original picture can not be found", "Could not resample image"}));
    EXPECT_EQ(box->pictureFactor, 0.25);
}

// A background is not reduced to a proxy, so a 2000 x 1500 JPEG is stored at full size, and the
// page keeps its path, picture ID and source time.
TEST_F(PictureImport, BackgroundIsStoredWholeEvenWhenLarge)
{
    ImportContext context;
    prepareImportContext(context, doc, store, ui);
    const std::string big = jpeg("bg.jpg", 2000, 1500);
    ASSERT_TRUE(importBackground(context, big, *page));
    EXPECT_EQ(page->bgImage, big);
    EXPECT_EQ(stored(page->bgPictureID).size(), QSize(2000, 1500));
    EXPECT_EQ(page->bgSourceTime, lastWriteTime(big));

    test::writeFile(dir.file("bad.jpg"), "nope");
    const std::int32_t before = page->bgPictureID;
    // A failed background import still records the new path and gives the page a new picture ID
    // before reporting Could not open picture.
    EXPECT_FALSE(importBackground(context, dir.file("bad.jpg"), *page));
    EXPECT_EQ(page->bgImage, dir.file("bad.jpg"));
    EXPECT_NE(page->bgPictureID, before);
    EXPECT_EQ(ui.texts().back(), "Could not open picture");
}

TEST_F(PictureImport, DroppingFilesImportsOnlyTheFirst)
{
    test::writeFile(dir.file("notes.TXT"), "dropped text");
    const std::string picture = jpeg("photo.jpg", 30, 20);
    ImportSession s = session();

    // The drop point 50, 60 is divided by the scale 2.0 to give 25, 30; the box is 100 x 100, and
    // the upper-case TXT extension still makes a text box.
    PageObjectBase* text = dropFiles(s, {dir.file("notes.TXT"), picture, dir.file("x.zip")}, 50, 60, 2.0);
    ASSERT_TRUE(text);
    EXPECT_EQ(text->objType, kGraphicTextBox);
    EXPECT_EQ(static_cast<GraphicTextBox*>(text)->text, "dropped text\r\n");
    EXPECT_EQ(text->bBoxL, 25);
    EXPECT_EQ(text->bBoxT, 30);
    EXPECT_EQ(text->bBoxW, 100);
    EXPECT_EQ(text->bBoxH, 100);
    // The picture and ZIP later in the same drop made no objects.
    EXPECT_EQ(page->objects.count(), 1);

    PageObjectBase* pictureBox = dropFiles(s, {picture}, 0, 0, 1.0);
    ASSERT_TRUE(pictureBox && pictureBox->objType == kPictureBox);
    EXPECT_EQ(stored(static_cast<PictureBox*>(pictureBox)->pictureID).size(), QSize(30, 20));

    test::writeFile(dir.file("song.mp3"), "x");
    PageObjectBase* media = dropFiles(s, {dir.file("song.mp3")}, 0, 0, 1.0);
    ASSERT_TRUE(media && media->objType == kMediaBox);
    EXPECT_EQ(static_cast<MediaBox*>(media)->mediaType, kMediaMP3);
    EXPECT_EQ(dropKindFor("a.bmp"), DropKind::Picture);
    EXPECT_EQ(dropKindFor("a.png"), DropKind::Media);  // only BMP and JPG make picture boxes
    // An empty file list returns nullptr.
    EXPECT_EQ(dropFiles(s, {}, 0, 0, 1.0), nullptr);
}
