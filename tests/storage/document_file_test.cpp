// Saving and opening whole documents with their pictures.
#include "recording_messenger.h"
#include "sample_document.h"
#include "settings/PasswordStore.h"
#include "storage/DocumentFile.h"
#include "storage/DocumentJson.h"
#include "storage/DocumentCodec.h"
#include "storage/PictureStore.h"
#include "storage_test_util.h"
#include "json_diff.h"
#include "test_support.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

using namespace brevora;
using namespace brevora::test;

namespace {

// Fills every pixel with one colour, so reading any single pixel back shows which picture was
// returned. RGB32 keeps the pixel values comparable with plain qRgb values.
QImage solid(int w, int h, QRgb c)
{
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(c);
    return img;
}

// Each Fixture owns a fresh temporary folder, so the swap file, the document and the cache folder
// of one case never meet those of another. The messenger records every message the DocumentFile
// raises, and the tests compare against it.
struct Fixture {
    TempDir dir;
    RecordingMessenger messages;
    // Declared after messages because members are built in declaration order, so the messenger
    // already exists when DocumentFile receives it.
    DocumentFile file{messages};
    // The picture store that addPictures fills; save is handed this path as the source of the
    // pictures it writes after the document bytes.
    std::string swap = dir.file("swap.tmp");
    std::string doc = dir.file("site.bvd");

    Fixture()
    {
        // Opening a document puts its new swap file in this folder, which
        // SaveAndOpenKeepEveryFieldAndThePictures checks.
        file.setSwapFolder(dir.file("cache"));
        // With every font reported as installed, opening never stops to ask about missing fonts.
        file.setInstalledFonts(&allFonts());
    }

    // Stores one 3x2 picture per ID. The red channel is id % 256, so each picture can be told
    // apart; for example, 7002 gives red 90 (7002 - 27 * 256).
    void addPictures(std::initializer_list<std::int32_t> ids)
    {
        PictureStore mmi(messages);
        for (std::int32_t id : ids)
            ASSERT_TRUE(mmi.addPicture(swap, "/src/p" + std::to_string(id) + ".png", solid(3, 2, qRgb(id % 256, 1, 2)), id));
    }

    // Lists the picture IDs held by a picture store that starts at offset in the file: 0 for a
    // swap file, or the picture section offset for a saved document. A record marked deleted shows
    // up as -1, as PictureOfADeletedBoxIsGoneAfterReopenAndSave expects.
    std::vector<std::int32_t> storedIDs(const std::string& path, std::int64_t offset)
    {
        QFile f(QString::fromStdString(path));
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        f.seek(offset);
        std::vector<PictureRecord> records;
        EXPECT_TRUE(PictureStore::listRecords(f, true, records));
        std::vector<std::int32_t> ids;
        for (const auto& r : records)
            ids.push_back(r.pictureID);
        return ids;
    }
};

// One empty page, because addPicBox and the cases below all work on the head page.
Document withPage()
{
    Document d;
    d.pages.append(std::make_unique<PageHeaderList>());
    return d;
}

// Appends a picture box to the first page and raises that page's objectCount by one alongside the
// object list. second is left at 0 unless a case needs a box that uses only its second picture ID.
PictureBox* addPicBox(Document& d, std::int32_t id, std::int32_t second = 0)
{
    auto p = std::make_unique<PictureBox>();
    p->pictureID = id;
    p->secondPictureID = second;
    d.pages.head()->objectCount += 1;
    // append hands back the stored object as its base type; the cast is sound because a PictureBox
    // was just appended.
    return static_cast<PictureBox*>(d.pages.head()->objects.append(std::move(p)));
}

} // namespace

// Each case adds at most one reference to a picture. A picture section is expected only when a
// reference names a picture the swap file really holds; the -1 background and ID 999 must produce
// none.
TEST(DocumentFile, PicOffsetIsSetExactlyWhenLivePicturesAreAppended)
{
    // section states whether the saved file should carry a picture section after the document
    // bytes.
    struct Case {
        const char* what;
        std::function<void(Document&)> refer;
        bool section;
    };
    const Case cases[] = {
        {"no references", [](Document&) {}, false},
        {"picture box", [](Document& d) { addPicBox(d, 101); }, true},
        {"second picture ID only", [](Document& d) { addPicBox(d, 0, 102); }, true},
        {"page background", [](Document& d) { d.pages.head()->bgPictureID = 103; }, true},
        {"page background -1", [](Document& d) { d.pages.head()->bgPictureID = -1; }, false},
        {"table cell picture", [](Document& d) {
             auto t = std::make_unique<TableBox>();
             t->rows = t->columns = 1;
             t->cells.resize(1);
             t->cells[0].picture.pictureID = 101;
             d.pages.head()->objects.append(std::move(t));
         }, true},
        {"an ID the swap file does not hold", [](Document& d) { addPicBox(d, 999); }, false},
    };
    for (const Case& c : cases) {
        // A new fixture per case, so pictures and files left by one case cannot satisfy the next.
        Fixture f;
        f.addPictures({101, 102, 103});
        Document d = withPage();
        c.refer(d);
        ASSERT_TRUE(f.file.save(f.doc, d, f.swap)) << c.what;
        const std::string b = readFile(f.doc);
        // The length of the document bytes alone, as the codec encodes them; the picture section
        // has to begin exactly there.
        const std::size_t documentPart = DocumentCodec().toBytes(d).size();
        if (c.section) {
            // The header field at 368 and picOffset() both give the section's start, and the
            // "MMI\0" signature of the picture store sits at that very byte.
            EXPECT_EQ(le32(b, 368), std::int32_t(documentPart)) << c.what;
            EXPECT_EQ(f.file.picOffset(), std::int32_t(documentPart)) << c.what;
            EXPECT_EQ(b.substr(documentPart, 4), std::string("MMI\0", 4)) << c.what;
            EXPECT_EQ(f.storedIDs(f.doc, documentPart).size(), 1u) << c.what;
        } else {
            // Without a section the offset field stays 0 and the file is nothing but the document
            // bytes.
            EXPECT_EQ(le32(b, 368), 0) << c.what;
            EXPECT_EQ(b.size(), documentPart) << c.what;
        }
    }
}

TEST(DocumentFile, SaveAndOpenKeepEveryFieldAndThePictures)
{
    Fixture f;
    f.addPictures({7001, 7002});
    Document d = sampleDocument();
    addPicBox(d, 7001);
    // Gives a picture to a table cell as well: the third page, the fifth object, the fourth cell
    // (all zero-based), so cell pictures have to survive both save and open.
    as<TableBox>(d.pages.at(2)->objects.at(4))->cells[3].picture.pictureID = 7002;
    ASSERT_TRUE(f.file.save(f.doc, d, f.swap));
    EXPECT_TRUE(f.messages.messages.empty());
    // The temporary file is gone.
    EXPECT_EQ(QDir(QString::fromStdString(f.dir.path())).entryList({"~tmp-save*"}, QDir::Files).size(), 0);

    Document back;
    ASSERT_TRUE(f.file.open(f.doc, back));
    // Compared through JSON, so a failure names the fields that differ instead of showing
    // differing bytes.
    const auto diff = jsonDiff(documentToJson(d), documentToJson(back));
    EXPECT_TRUE(diff.empty()) << describe(diff);
    // After open, the document's pictures live in a new .tmp swap file inside the cache folder
    // that the fixture set.
    const std::string swap = f.file.swapPath();
    EXPECT_EQ(QFileInfo(QString::fromStdString(swap)).absolutePath().toStdString(), f.dir.file("cache"));
    EXPECT_TRUE(QString::fromStdString(swap).endsWith(".tmp"));
    PictureStore mmi;
    QImage img;
    ASSERT_TRUE(mmi.readPicture(swap, img, 7002));
    // Pixel (2, 1) is the bottom-right corner of the 3x2 picture; a 1x1 picture of the same colour
    // supplies the expected value.
    EXPECT_EQ(img.pixel(2, 1), solid(1, 1, qRgb(7002 % 256, 1, 2)).pixel(0, 0));

    // Saving the opened document again gives the same bytes.
    const std::string first = readFile(f.doc);
    // The reopened document, saved with its own swap file, has to give byte-identical output, so
    // nothing may be lost or reordered by a round trip.
    const std::string again = f.dir.file("again.bvd");
    ASSERT_TRUE(f.file.save(again, back, swap));
    EXPECT_EQ(readFile(again), first);
}

TEST(DocumentFile, PictureOfADeletedBoxIsGoneAfterReopenAndSave)
{
    Fixture f;
    f.addPictures({1, 2});
    Document d = withPage();
    addPicBox(d, 1);
    // A document whose picture section still holds picture 2, which nothing uses.
    DocumentCodec writer;
    // The codec writes only the document part. appendToDocument then adds a section holding both
    // pictures, although nothing refers to picture 2.
    ASSERT_TRUE(writer.write(f.doc, d));
    PictureStore mmi;
    ASSERT_TRUE(mmi.appendToDocument(f.swap, f.doc, {1, 2}));
    // Read back from the header, because the section was appended after the codec wrote the file.
    std::int32_t offset = le32(readFile(f.doc), 368);
    EXPECT_EQ(f.storedIDs(f.doc, offset), (std::vector<std::int32_t>{1, 2}));

    Document opened;
    ASSERT_TRUE(f.file.open(f.doc, opened));
    // Reopening marks it deleted in the swap file ...
    EXPECT_EQ(f.storedIDs(f.file.swapPath(), 0), (std::vector<std::int32_t>{1, -1}));
    // ... and the next save drops it.
    ASSERT_TRUE(f.file.save(f.doc, opened, f.file.swapPath()));
    // Read again, since the save rewrote the file and the section may now start elsewhere.
    offset = le32(readFile(f.doc), 368);
    EXPECT_EQ(f.storedIDs(f.doc, offset), (std::vector<std::int32_t>{1}));

    // Deleting the last picture box: no picture section at all.
    opened.pages.head()->objects.clear();
    // With no box left, no picture is referenced and the offset field has to be 0.
    ASSERT_TRUE(f.file.save(f.doc, opened, f.file.swapPath()));
    EXPECT_EQ(le32(readFile(f.doc), 368), 0);
}

// One box uses only its second ID (32) and one table cell uses 31. Picture 33 is stored but never
// referenced, so it must not reach the document or the swap file.
TEST(DocumentFile, CellPicturesAndSecondIdsSurviveOpening)
{
    Fixture f;
    f.addPictures({31, 32, 33});
    Document d = withPage();
    addPicBox(d, 0, 32);
    auto t = std::make_unique<TableBox>();
    t->rows = 1;
    t->columns = 2;
    t->cells.resize(2);
    t->cells[1].picture.pictureID = 31;
    d.pages.head()->objects.append(std::move(t));
    ASSERT_TRUE(f.file.save(f.doc, d, f.swap));
    Document opened;
    ASSERT_TRUE(f.file.open(f.doc, opened));
    EXPECT_EQ(f.storedIDs(f.file.swapPath(), 0), (std::vector<std::int32_t>{31, 32}));
    ASSERT_TRUE(f.file.save(f.doc, opened, f.file.swapPath()));
    EXPECT_EQ(f.storedIDs(f.doc, le32(readFile(f.doc), 368)), (std::vector<std::int32_t>{31, 32}));
}

TEST(DocumentFile, FailedSavesLeaveTheDocumentAsItWas)
{
    Fixture f;
    Document d = withPage();
    ASSERT_TRUE(f.file.save(f.doc, d, ""));
    const std::string before = readFile(f.doc);
    d.pages.head()->title = "changed";

    // The swap file is not a picture store: nothing replaces the document.
    writeFile(f.swap, "not a store");
    // The new box refers to picture 5, so the save has to read the swap file and fails on it.
    addPicBox(d, 5);
    EXPECT_FALSE(f.file.save(f.doc, d, f.swap));
    // The old bytes stay in place, and no ~tmp-save file is left behind.
    EXPECT_EQ(readFile(f.doc), before);
    EXPECT_EQ(f.messages.texts(), std::vector<std::string>{"This is not a valid Multi Image File"});
    EXPECT_EQ(QDir(QString::fromStdString(f.dir.path())).entryList({"~tmp-save*"}, QDir::Files).size(), 0);

    // A folder that does not exist.
    f.messages.messages.clear();
    // The folder is missing, so the save fails with a single message under the program's caption.
    EXPECT_FALSE(f.file.save(f.dir.file("nowhere/site.bvd"), d, ""));
    ASSERT_EQ(f.messages.messages.size(), 1u);
    EXPECT_EQ(f.messages.messages[0].caption, "Brevora");

    // The target cannot be replaced (it is a folder): the saved document stays in the
    // temporary file.
    f.messages.messages.clear();
    // A folder with the document's name cannot be replaced. The saved bytes stay in a
    // ~tmp-save*.tmp file, and the message names that file so the user can find it.
    QDir().mkpath(QString::fromStdString(f.dir.file("folder.bvd")));
    EXPECT_FALSE(f.file.save(f.dir.file("folder.bvd"), d, ""));
    ASSERT_EQ(f.messages.messages.size(), 1u);
    const QStringList temps = QDir(QString::fromStdString(f.dir.path())).entryList({"~tmp-save*.tmp"}, QDir::Files);
    ASSERT_EQ(temps.size(), 1);
    EXPECT_NE(f.messages.messages[0].text.find(temps[0].toStdString()), std::string::npos);
}

TEST(DocumentFile, OpenRefusalsLeaveTheDocumentAlone)
{
    Fixture f;
    Document d = withPage();
    d.pages.head()->title = "keep";
    // A missing file gives exactly one message, "File not found.".
    EXPECT_FALSE(f.file.open(f.dir.file("missing.bvd"), d));
    EXPECT_EQ(f.messages.texts(), std::vector<std::string>{"File not found."});
    // Starts like a document but ends at once, so the open is refused; the title and the empty
    // swap path show that the target document and the swap file were left alone.
    writeFile(f.doc, "MMF/ but nothing else");
    EXPECT_FALSE(f.file.open(f.doc, d));
    EXPECT_EQ(d.pages.head()->title, "keep");
    EXPECT_TRUE(f.file.swapPath().empty());
}

TEST(DocumentFile, DamagedPictureSectionOpensWithTheIntactPictures)
{
    Fixture f;
    f.addPictures({1, 2});
    Document d = withPage();
    addPicBox(d, 1);
    addPicBox(d, 2);
    ASSERT_TRUE(f.file.save(f.doc, d, f.swap));
    std::string b = readFile(f.doc);
    // Dropping the last 5 bytes damages only the last picture. The open still succeeds, with one
    // message and only picture 1 in the new swap file.
    b.resize(b.size() - 5); // the last picture is cut short
    writeFile(f.doc, b);
    Document opened;
    ASSERT_TRUE(f.file.open(f.doc, opened));
    EXPECT_EQ(f.messages.texts(), std::vector<std::string>{"Some pictures of this document are damaged. They were left out."});
    EXPECT_EQ(f.storedIDs(f.file.swapPath(), 0), (std::vector<std::int32_t>{1}));

    // A section that is no picture store at all refuses the open: saving it would lose
    // every picture.
    f.messages.messages.clear();
    b = readFile(f.doc);
    // Overwrites the first byte of the store signature at the section offset, so the section is no
    // picture store at all.
    b[le32(b, 368)] = 'X';
    writeFile(f.doc, b);
    EXPECT_FALSE(f.file.open(f.doc, opened));
    EXPECT_EQ(f.messages.texts(), std::vector<std::string>{"This is not a valid Multi Image File"});
}

TEST(DocumentFile, PasswordOfAnOlderDocumentGoesToThePasswordSink)
{
    Fixture f;
    Document d = withPage();
    d.upload.server = "ftp.example.org";
    d.upload.login = "me";
    ASSERT_TRUE(f.file.save(f.doc, d, ""));
    std::string b = readFile(f.doc);
    // The bytes at 376 + 428 are read back as the upload password, as the sink's record shows.
    b.replace(376 + 428, 5, "olden");
    writeFile(f.doc, b);
    std::vector<std::string> stored;
    // The sink receives the upload settings with the password found in the file; returning true
    // makes legacyPasswordStored() report true.
    f.file.setLegacyPasswordSink([&](const UploadSettings& u) {
        stored.push_back(u.server + " " + u.login + " " + u.password);
        return true;
    });
    Document opened;
    ASSERT_TRUE(f.file.open(f.doc, opened));
    EXPECT_TRUE(f.file.legacyPasswordFound());
    EXPECT_TRUE(f.file.legacyPasswordStored());
    EXPECT_EQ(stored, std::vector<std::string>{"ftp.example.org me olden"});
    // After a save the password text is gone from the file, so it is not written back into the
    // document.
    ASSERT_TRUE(f.file.save(f.doc, opened, f.file.swapPath()));
    EXPECT_EQ(readFile(f.doc).find("olden"), std::string::npos);
}

TEST(DocumentFile, OpeningWithoutAPasswordSinkWritesNoPasswordStore)
{
    Fixture f;
    // The file store in a folder of the test's own: opening must not create it.
    EnvVar store("BREVORA_PASSWORD_STORE", "file");
    // Points the data folder into the test's own temporary folder, so PasswordStore::filePath()
    // lies there and any file created would be seen.
    EnvVar data("XDG_DATA_HOME", f.dir.file("data"));
    Document d = withPage();
    d.upload.server = "ftp.legacy.example";
    d.upload.login = "old";
    ASSERT_TRUE(f.file.save(f.doc, d, ""));
    std::string b = readFile(f.doc);
    b.replace(376 + 428, 7, "pa55w0d");
    writeFile(f.doc, b);
    // A second DocumentFile with no password sink set.
    DocumentFile file(f.messages);
    file.setSwapFolder(f.dir.file("cache"));
    Document opened;
    ASSERT_TRUE(file.open(f.doc, opened));
    // The password is found and stays in the opened document's upload settings, but it is not
    // stored: no store file appears, and the lookup finds nothing.
    EXPECT_TRUE(file.legacyPasswordFound());
    EXPECT_FALSE(file.legacyPasswordStored());
    EXPECT_EQ(opened.upload.password, "pa55w0d");
    EXPECT_FALSE(std::filesystem::exists(PasswordStore::filePath()));
    EXPECT_EQ(lookupUploadPassword("ftp.legacy.example", "old"), std::nullopt);
}
