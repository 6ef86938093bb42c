// "Collect Files" and "Re-Import All Pictures" on real files in a temporary folder.
#include "imports/CollectFiles.h"
#include "imports/PictureImport.h"
#include "imports/ReImportAll.h"
#include "model/ObjectCreation.h"
#include "model/PageObjects.h"
#include "model/Pages.h"
#include "model/TableBox.h"
#include "recording_messenger.h"
#include "settings/Preferences.h"
#include "storage/DocumentFile.h"
#include "storage/PictureStore.h"
#include "test_support.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <gtest/gtest.h>

using namespace brevora;
using namespace brevora::test;

namespace {

class ImportFiles : public ::testing::Test {
protected:
    void SetUp() override
    {
        for (const char* folder : {"one", "two", "target", "site", "swap"})
            QDir().mkpath(QString::fromStdString(dir.file(folder)));
        doc.settings.pageW = 64;
        doc.settings.pageH = 48;
        page = addPage(doc, false, prefs);
        store = DocumentFile::newSwapPath(dir.file("swap"));
        prepareImportContext(context, doc, store, ui);
    }

    std::string picture(const std::string& name, int w, int h, QRgb colour = qRgb(0, 0, 200))
    {
        QImage image(w, h, QImage::Format_RGB888);
        image.fill(colour);
        const std::string path = dir.file(name);
        EXPECT_TRUE(image.save(QString::fromStdString(path), "PNG"));
        return path;
    }

    template <class T>
    T* newBox(std::int32_t kind)
    {
        return static_cast<T*>(createObjectFromDrag(doc, *page, kind, 0, 0, 50, 50, 1.0, prefs));
    }

    PictureBox* pictureBox(const std::string& file)
    {
        auto* box = newBox<PictureBox>(kPictureBox);
        EXPECT_TRUE(importPicture(context, file, *box, kFirstProxyScale, true));
        return box;
    }

    QImage stored(const std::string& from, std::int32_t id)
    {
        QImage image;
        PictureStore(silentMessenger()).readPicture(from, image, id);
        return image;
    }

    TempDir dir;
    Document doc;
    Preferences prefs;
    PageHeaderList* page = nullptr;
    std::string store;
    ImportContext context;
    RecordingMessenger ui;
};

} // namespace

TEST_F(ImportFiles, CollectKeepsFilesThereAndListsWhatItCouldNotCollect)
{
    pictureBox(picture("one/photo.png", 4, 4));
    pictureBox(picture("two/photo.png", 5, 5)); // the same name from another folder
    pictureBox(picture("one/photo.png", 4, 4)); // the same file twice
    pictureBox(picture("one/kept.png", 6, 6));
    auto* media = newBox<MediaBox>(kMediaBox);
    media->mediaFile = dir.file("one/song.mp3");
    writeFile(media->mediaFile, "music");
    auto* missing = newBox<MediaBox>(kMediaBox);
    missing->mediaFile = dir.file("one/gone.mp3");
    page->bgImage = picture("one/background.png", 3, 3);
    writeFile(dir.file("target/kept.png"), "an older file of that name");
    writeFile(dir.file("site/site.bvd"), "the document");
    writeFile(dir.file("site/site.bvd.settings"), "{\"language\": \"en\"}");
    writeFile(dir.file("target/site.bvd"), "an older copy");

    const CollectResult r = collectFiles(doc, dir.file("site/site.bvd"), dir.file("target"), noProgress());
    EXPECT_EQ(readFile(dir.file("target/photo.png")), readFile(dir.file("one/photo.png")));
    EXPECT_EQ(readFile(dir.file("target/kept.png")), "an older file of that name");
    EXPECT_EQ(readFile(dir.file("target/song.mp3")), "music");
    EXPECT_FALSE(QFile::exists(QString::fromStdString(dir.file("target/background.png"))));
    EXPECT_EQ(readFile(dir.file("target/site.bvd")), "the document"); // always replaced
    EXPECT_EQ(readFile(dir.file("target/site.bvd.settings")), "{\"language\": \"en\"}"); // and what lies beside it
    EXPECT_TRUE(r.documentCopied);
    EXPECT_EQ(r.collected, 3); // photo.png twice and song.mp3
    ASSERT_EQ(r.notCollected.size(), 3u);
    EXPECT_EQ(r.notCollected[0].rfind(dir.file("two/photo.png") + ": ", 0), 0u);
    EXPECT_EQ(r.notCollected[1].rfind(dir.file("one/kept.png") + ": ", 0), 0u);
    EXPECT_EQ(r.notCollected[2], dir.file("one/gone.mp3") + ": not found");
    // Sources are never touched.
    EXPECT_TRUE(QFile::exists(QString::fromStdString(dir.file("two/photo.png"))));
}

TEST_F(ImportFiles, CollectIntoTheDocumentsOwnFolderLeavesTheDocumentAlone)
{
    pictureBox(picture("one/photo.png", 4, 4));
    pictureBox(picture("site/here.png", 4, 4));
    writeFile(dir.file("site/site.bvd"), "the document");
    const CollectResult r = collectFiles(doc, dir.file("site/site.bvd"), dir.file("site"), noProgress());
    EXPECT_EQ(readFile(dir.file("site/site.bvd")), "the document");
    EXPECT_FALSE(r.documentCopied);
    EXPECT_TRUE(r.notCollected.empty());
    EXPECT_EQ(r.collected, 2);
    EXPECT_TRUE(QFile::exists(QString::fromStdString(dir.file("site/photo.png"))));
    EXPECT_TRUE(QFile::exists(QString::fromStdString(dir.file("site/here.png"))));
}

TEST_F(ImportFiles, ReImportAllKeepsThePicturesItCannotReadAgain)
{
    PictureBox* fine = pictureBox(picture("one/fine.png", 200, 100, qRgb(0, 0, 200)));
    PictureBox* missing = pictureBox(picture("one/missing.png", 10, 10, qRgb(0, 200, 0)));
    PictureBox* corrupt = pictureBox(picture("one/corrupt.png", 12, 12, qRgb(200, 0, 0)));
    // A background and a cell picture are never re-read; they must survive the new store.
    ImportContext cellContext = context;
    ASSERT_TRUE(importBackground(context, picture("one/bg.png", 7, 7), *page));
    auto* table = newBox<TableBox>(kTableBox);
    table->rows = table->columns = 1;
    table->cells.resize(1);
    ASSERT_TRUE(importPicture(cellContext, picture("one/cell.png", 9, 9), table->cells[0].picture, kFirstProxyScale,
                              true));
    fine->pictureFactor = 0.75; // an improved proxy goes back to 0.25
    // The file now holds a bigger picture: the new store has it.
    picture("one/fine.png", 400, 200, qRgb(0, 0, 200));
    QFile::remove(QString::fromStdString(missing->file));
    writeFile(corrupt->file, "no longer a picture");
    const std::int32_t missingID = missing->pictureID, corruptID = corrupt->pictureID;
    const std::string old = store;

    ui.answers = {Answer::No};
    EXPECT_FALSE(reImportAllPictures(doc, old, dir.file("swap"), noProgress(), ui).done);
    EXPECT_EQ(ui.questions.at(0).text, kReImportMissingQuestion);
    EXPECT_EQ(fine->pictureFactor, 0.75);

    ui.answers = {Answer::Yes};
    std::vector<PageObjectBase*> touched;
    const ReImportResult r = reImportAllPictures(doc, old, dir.file("swap"), noProgress(), ui,
                                                 [&](PageHeaderList&, PageObjectBase& o) { touched.push_back(&o); });
    ASSERT_TRUE(r.done);
    EXPECT_NE(r.store, old);
    EXPECT_FALSE(QFile::exists(QString::fromStdString(old)));
    EXPECT_EQ(r.reimported, 1);
    EXPECT_EQ(r.kept, 2);
    EXPECT_EQ(touched, (std::vector<PageObjectBase*>{fine, corrupt}));
    EXPECT_EQ(fine->pictureFactor, 0.25);
    EXPECT_EQ(stored(r.store, fine->pictureID).size(), QSize(100, 50));
    EXPECT_EQ(missing->pictureID, missingID);
    EXPECT_EQ(corrupt->pictureID, corruptID);
    EXPECT_EQ(stored(r.store, missingID).pixelColor(1, 1), QColor(0, 200, 0));
    EXPECT_EQ(stored(r.store, corruptID).pixelColor(1, 1), QColor(200, 0, 0));
    EXPECT_EQ(stored(r.store, page->bgPictureID).size(), QSize(7, 7));
    EXPECT_EQ(stored(r.store, table->cells[0].picture.pictureID).size(), QSize(9, 9));
    // Every picture the document refers to is in the new store, and only those.
    std::vector<PictureRecord> records;
    ASSERT_TRUE(PictureStore::listRecords(r.store, records));
    EXPECT_EQ(records.size(), referencedPictureIDs(doc).size());
}

TEST_F(ImportFiles, ReImportAllThatCannotWriteItsStoreChangesNothing)
{
    PictureBox* box = pictureBox(picture("one/a.png", 10, 10));
    const PictureBox before = *box;
    // The swap folder is a file: no store can be made there.
    writeFile(dir.file("blocked"), "x");
    const ReImportResult r = reImportAllPictures(doc, store, dir.file("blocked"), noProgress(), ui);
    EXPECT_FALSE(r.done);
    EXPECT_EQ(box->pictureID, before.pictureID);
    EXPECT_EQ(box->file, before.file);
    EXPECT_TRUE(QFile::exists(QString::fromStdString(store)));
    EXPECT_EQ(stored(store, box->pictureID).size(), QSize(10, 10));
}
