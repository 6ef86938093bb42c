// The Import Manager's rows on real files: their state after the files are touched, moved
// and deleted, "Update", "Change Drive Letter", and applying the marked rows.
#include "imports/ImportGrid.h"
#include "imports/PictureImport.h"
#include "imports/SourceTime.h"
#include "model/ObjectCreation.h"
#include "model/PageObjects.h"
#include "model/Pages.h"
#include "recording_messenger.h"
#include "settings/Preferences.h"
#include "storage/PictureStore.h"
#include "test_support.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

using namespace brevora;
using namespace brevora::test;

namespace {

void setTime(const std::string& path, std::int64_t seconds)
{
    const timespec times[2] = {{static_cast<time_t>(seconds), 0}, {static_cast<time_t>(seconds), 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
}

class ImportRows : public ::testing::Test {
protected:
    void SetUp() override
    {
        for (const char* folder : {"old", "new", "other"})
            QDir().mkpath(QString::fromStdString(dir.file(folder)));
        page = addPage(doc, false, prefs);
        prepareImportContext(context, doc, dir.file("swap.tmp"), ui);
    }

    std::string picture(const std::string& name, int size = 8, QRgb colour = qRgb(200, 0, 0))
    {
        QImage image(size, size, QImage::Format_RGB888);
        image.fill(colour);
        const std::string path = dir.file(name);
        EXPECT_TRUE(image.save(QString::fromStdString(path), "PNG"));
        return path;
    }

    PictureBox* pictureBox(const std::string& file)
    {
        auto* box = static_cast<PictureBox*>(createObjectFromDrag(doc, *page, kPictureBox, 0, 0, 50, 50, 1.0, prefs));
        EXPECT_TRUE(importPicture(context, file, *box, kFirstProxyScale, true));
        return box;
    }

    QSize storedSize(const PictureBox& box)
    {
        QImage image;
        EXPECT_TRUE(PictureStore(ui).readPicture(context.storePath, image, box.pictureID));
        return image.size();
    }

    std::vector<ImportStatus> statuses(const ImportGrid& grid)
    {
        std::vector<ImportStatus> out;
        for (const ImportRow& r : grid.rows())
            out.push_back(r.entry.status);
        return out;
    }

    TempDir dir;
    Document doc;
    Preferences prefs;
    PageHeaderList* page = nullptr;
    ImportContext context;
    RecordingMessenger ui;
};

using S = ImportStatus;

} // namespace

TEST_F(ImportRows, TouchedMovedAndDeletedFilesAndTheirUpdates)
{
    PictureBox* touched = pictureBox(picture("old/touched.png"));
    PictureBox* moved = pictureBox(picture("old/moved.png"));
    PictureBox* alsoMoved = pictureBox(picture("old/also.png"));
    PictureBox* deleted = pictureBox(picture("old/deleted.png"));
    page->bgImage = dir.file("old/bg.png");
    setTime(touched->file, 1'100'000'000);
    ASSERT_TRUE(QFile::rename(QString::fromStdString(moved->file), QString::fromStdString(dir.file("new/moved.png"))));
    ASSERT_TRUE(QFile::rename(QString::fromStdString(alsoMoved->file), QString::fromStdString(dir.file("new/also.png"))));
    QFile::remove(QString::fromStdString(deleted->file));

    ImportGrid grid;
    grid.fill(context);
    ASSERT_EQ(grid.size(), 5u);
    EXPECT_EQ(grid.rows()[0].entry.kind, ImportKind::Background);
    EXPECT_EQ(statuses(grid), (std::vector<S>{S::Missing, S::Modified, S::Missing, S::Missing, S::Missing}));
    EXPECT_FALSE(grid.anyMarked());
    for (std::size_t r = 0; r < grid.size(); ++r)
        EXPECT_TRUE(grid.canUpdate(r));

    // A modified file keeps its path and is marked.
    EXPECT_TRUE(grid.update(1, {}, ui));
    EXPECT_EQ(grid.rows()[1].entry.status, S::OK);
    EXPECT_TRUE(grid.rows()[1].update);
    EXPECT_EQ(grid.rows()[1].entry.path, touched->file);

    // A moved file found in its new folder: the other missing files there are offered once.
    ui.answers = {Answer::Yes};
    EXPECT_TRUE(grid.update(2, dir.file("new/moved.png"), ui));
    ASSERT_EQ(ui.questions.size(), 1u);
    EXPECT_EQ(ui.questions[0].text, kMoreMissingQuestion);
    EXPECT_EQ(ui.questions[0].caption, "Import Manager");
    EXPECT_EQ(grid.rows()[3].entry.path, dir.file("new/also.png"));
    EXPECT_TRUE(grid.rows()[3].update);
    EXPECT_EQ(statuses(grid), (std::vector<S>{S::Missing, S::OK, S::OK, S::OK, S::Missing}));
    EXPECT_EQ(grid.rows()[4].entry.path, deleted->file);

    // Apply: each marked box is re-imported from its row's path; the build check then asks nothing.
    const std::int32_t deletedPicture = deleted->pictureID;
    EXPECT_EQ(applyUpdates(context, grid.rows()), 3);
    EXPECT_EQ(moved->file, dir.file("new/moved.png"));
    EXPECT_EQ(alsoMoved->file, dir.file("new/also.png"));
    EXPECT_EQ(storedSize(*moved), QSize(8, 8));
    EXPECT_EQ(deleted->pictureID, deletedPicture);
    QFile::remove(QString::fromStdString(deleted->file));
    deleted->file.clear();
    page->bgImage.clear();
    EXPECT_FALSE(needsAttention(context));
    RecordingMessenger quiet;
    EXPECT_TRUE(checkBeforeBuild(context, quiet, [] { return true; }));
    EXPECT_TRUE(quiet.questions.empty());
}

TEST_F(ImportRows, AReplacementOfAnotherNameIsAskedFor)
{
    PictureBox* box = pictureBox(picture("old/a.png"));
    picture("old/b.png");
    QFile::remove(QString::fromStdString(box->file));
    picture("other/replacement.png");
    picture("other/b.png");
    ImportGrid grid;
    grid.fill(context);

    ui.answers = {Answer::No};
    EXPECT_FALSE(grid.update(0, dir.file("other/replacement.png"), ui));
    EXPECT_EQ(ui.questions.at(0).text, kDifferentFileQuestion);
    EXPECT_EQ(ui.questions.at(0).caption, kDifferentFileCaption);
    EXPECT_EQ(grid.rows()[0].entry.status, S::Missing);
    EXPECT_FALSE(grid.update(0, "", ui)); // the file dialog was cancelled

    ui.answers = {Answer::Yes};
    EXPECT_TRUE(grid.update(0, dir.file("other/replacement.png"), ui));
    EXPECT_EQ(grid.rows()[0].entry.path, dir.file("other/replacement.png"));
    EXPECT_EQ(grid.rows()[0].entry.type, "PNG");
    EXPECT_EQ(ui.questions.size(), 2u); // no other row was missing
}

TEST_F(ImportRows, ApplyReimportsOnlyTheBoxEachRowStandsFor)
{
    PictureBox* box = pictureBox(picture("old/a.png", 8));
    PictureBox* sameIdElsewhere = pictureBox(picture("old/keep.png", 6));
    auto* media = static_cast<MediaBox*>(createObjectFromDrag(doc, *page, kMediaBox, 0, 0, 50, 50, 1.0, prefs));
    media->mediaFile = dir.file("old/clip.swf");
    QFile::remove(QString::fromStdString(box->file));
    ImportGrid grid;
    grid.fill(context);
    ASSERT_EQ(grid.size(), 3u);
    // A second box with the row's ID but another file is not the row's box.
    sameIdElsewhere->objID = box->objID;
    const std::int32_t keptPicture = sameIdElsewhere->pictureID;
    picture("new/a.png", 12);
    picture("new/clip.swf");
    ui.answers = {Answer::Yes};
    ASSERT_TRUE(grid.update(0, dir.file("new/a.png"), ui));
    EXPECT_TRUE(grid.rows()[2].update); // the media file moved along; applying leaves it alone

    std::vector<PageObjectBase*> seen;
    EXPECT_EQ(applyUpdates(context, grid.rows(), [&](PageHeaderList& p, PageObjectBase& o) {
                  EXPECT_EQ(&p, page);
                  seen.push_back(&o);
              }),
              1);
    EXPECT_EQ(seen, std::vector<PageObjectBase*>{box});
    EXPECT_EQ(storedSize(*box), QSize(12, 12));
    EXPECT_EQ(sameIdElsewhere->pictureID, keptPicture);
    EXPECT_EQ(media->mediaFile, dir.file("old/clip.swf"));
}

TEST_F(ImportRows, ChangeDriveLetterReplacesTheFirstComponent)
{
    const struct {
        const char* path;
        const char* root;
        const char* result;
    } cases[] = {
        {"C:\\pics\\a.jpg", "E:", "E:\\pics\\a.jpg"},
        {"C:\\pics\\a.jpg", "e", "e:\\pics\\a.jpg"},
        {"/media/pics/a.jpg", "mnt", "/mnt/pics/a.jpg"},
        {"/media/pics/a.jpg", "/srv/", "/srv/pics/a.jpg"},
        {"pics/a.jpg", "other", "other/a.jpg"},
        {"/media/a.jpg", "", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(withNewRoot(c.path, c.root), c.result) << c.path << " " << c.root;

    // Rows below the test folder: its first component is swapped for a folder that holds
    // one of the two files.
    PictureBox* found = pictureBox(picture("old/found.png"));
    PictureBox* lost = pictureBox(picture("old/lost.png"));
    const std::string first = dir.path().substr(1, dir.path().find('/', 1) - 1);
    const std::string mirror = "/tmp/brevora-drive-" + std::to_string(::getpid());
    const std::string rest = dir.path().substr(first.size() + 1);
    QDir().mkpath(QString::fromStdString(mirror + rest + "/old"));
    QFile::copy(QString::fromStdString(found->file), QString::fromStdString(mirror + rest + "/old/found.png"));
    ImportGrid grid;
    grid.fill(context);
    EXPECT_FALSE(grid.changeDriveLetter({0, 1}, "", ui));
    EXPECT_TRUE(ui.messages.empty());
    const std::string root = mirror.substr(1);
    EXPECT_TRUE(grid.changeDriveLetter({0, 1}, root, ui));
    EXPECT_EQ(grid.rows()[0].entry.path, mirror + rest + "/old/found.png");
    EXPECT_TRUE(grid.rows()[0].update);
    EXPECT_EQ(grid.rows()[1].entry.path, lost->file);
    EXPECT_FALSE(grid.rows()[1].update);
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text, kDriveLetterWarning);
    EXPECT_EQ(ui.messages[0].caption, kDriveLetterWarningCaption);
    QDir(QString::fromStdString(mirror)).removeRecursively();
}
