/*
 * Checks the import register against the source files named by a document's pictures, media boxes
 * and page backgrounds. Each test builds a Document in memory with the helpers below, points its
 * objects at files in a TempDir, and passes an ImportContext holding only the page list.
 * needsAttention and importRegister read the same state: an absent file gives Missing, and a
 * picture whose stored source time differs from its file's last write time gives Modified.
 * refreshMediaTimes and checkBeforeBuild report through a RecordingMessenger, and checkBeforeBuild
 * takes one queued answer per call as the user's reply.
 */
#include "imports/SourceTime.h"
#include "imports/ImportManager.h"
#include "model/PageObjects.h"
#include "recording_messenger.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <fcntl.h>

using namespace brevora;
using namespace brevora::test;

namespace {

// Appends a page with the given page ID and number and returns the list's own pointer, so later
// edits through it reach the document the context reads.
PageHeaderList* addPage(Document& doc, std::int32_t id, std::int32_t number)
{
    auto page = std::make_unique<PageHeaderList>();
    page->pageID = id;
    page->pageNumber = number;
    return doc.pages.append(std::move(page));
}

// Creates an object of type T, appends it to the page and casts the returned base pointer back to
// T; the cast holds because the object just appended is a T.
template <class T>
T* addObject(PageHeaderList& page, std::int32_t id)
{
    auto o = std::make_unique<T>();
    o->objID = id;
    return static_cast<T*>(page.objects.append(std::move(o)));
}

// Sets both access and modification time to whole seconds; ASSERT_EQ in a void helper only returns
// from the helper, so a failing utimensat is recorded while the caller carries on.
void setTime(const std::string& path, std::int64_t seconds)
{
    const timespec times[2] = {{static_cast<time_t>(seconds), 0}, {static_cast<time_t>(seconds), 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
}

// Only the page list is set; the functions tested here are given nothing else.
ImportContext contextOf(Document& doc)
{
    ImportContext context;
    context.pages = &doc.pages;
    return context;
}

} // namespace

// Three files exist and none has changed; object 3 names no file and is left out, so the register
// has three rows.
TEST(ImportManager, PresentUnchangedFilesNeedNoAttention)
{
    TempDir dir;
    writeFile(dir.file("a.png"), "x");
    writeFile(dir.file("clip.swf"), "x");
    writeFile(dir.file("bg.gif"), "x");
    Document doc;
    PageHeaderList* page = addPage(doc, 100, 1);
    page->bgImage = dir.file("bg.gif");
    auto* picture = addObject<PictureBox>(*page, 1);
    picture->file = dir.file("a.png");
    // Storing the file's own time keeps the picture current; the media box and background carry no
    // stored time and still read OK.
    picture->sourceTime = *lastWriteTime(picture->file);
    auto* media = addObject<MediaBox>(*page, 2);
    media->mediaFile = dir.file("clip.swf");
    addObject<PictureBox>(*page, 3); // no file: not part of the register
    EXPECT_FALSE(needsAttention(contextOf(doc)));

    // The background row comes first and carries the page ID 100 as its object ID, then the
    // objects in page order; the type column is the upper-case extension.
    const auto rows = importRegister(contextOf(doc));
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].path, dir.file("bg.gif"));
    EXPECT_EQ(rows[0].objectID, 100);
    EXPECT_EQ(rows[0].type, "GIF");
    EXPECT_EQ(rows[1].type, "PNG");
    EXPECT_EQ(rows[2].type, "SWF");
    for (const auto& row : rows)
        EXPECT_EQ(row.status, ImportStatus::OK);
}

// A later and an earlier write time both count as Modified, so the comparison is inequality, not
// newer-than.
TEST(ImportManager, TouchedPictureIsModifiedInEitherDirection)
{
    TempDir dir;
    writeFile(dir.file("photo.tiff"), "x");
    Document doc;
    PageHeaderList* page = addPage(doc, 100, 3);
    auto* picture = addObject<PictureBox>(*page, 1);
    picture->file = dir.file("photo.tiff");
    // A whole-second time makes the stored source time exact before it is copied into the box.
    setTime(picture->file, 1'000'000'000);
    picture->sourceTime = *lastWriteTime(picture->file);
    EXPECT_FALSE(needsAttention(contextOf(doc)));
    for (std::int64_t when : {1'000'000'500LL, 999'999'000LL}) {
        setTime(picture->file, when);
        EXPECT_TRUE(needsAttention(contextOf(doc)));
        const auto rows = importRegister(contextOf(doc));
        ASSERT_EQ(rows.size(), 1u);
        EXPECT_EQ(rows[0].status, ImportStatus::Modified);
        EXPECT_STREQ(importStatusText(rows[0].status), "Modified");
        // The .tiff extension is reported as TIF, and the row carries the page number 3, not the
        // page ID 100.
        EXPECT_EQ(rows[0].type, "TIF");
        EXPECT_EQ(rows[0].pageNumber, 3);
    }
}

// Each case gets a fresh Document holding one page with one reference to an absent file.
TEST(ImportManager, MissingFilesOfEachKind)
{
    TempDir dir;
    struct Case {
        const char* name;
        std::function<void(PageHeaderList&)> set;
    };
    // The last case shows that a background is examined even on a page with no objects.
    const Case cases[] = {
        {"picture", [&](PageHeaderList& p) { addObject<PictureBox>(p, 1)->file = dir.file("gone.png"); }},
        {"media", [&](PageHeaderList& p) { addObject<MediaBox>(p, 1)->mediaFile = dir.file("gone.swf"); }},
        {"background of a page without objects", [&](PageHeaderList& p) { p.bgImage = dir.file("gone.gif"); }},
    };
    for (const Case& c : cases) {
        Document doc;
        c.set(*addPage(doc, 100, 1));
        EXPECT_TRUE(needsAttention(contextOf(doc))) << c.name;
        const auto rows = importRegister(contextOf(doc));
        ASSERT_EQ(rows.size(), 1u);
        EXPECT_EQ(rows[0].status, ImportStatus::Missing) << c.name;
    }
}

// Page 100 holds a media box whose stored time matches its file; page 101 holds one with no stored
// time and one whose file is absent.
TEST(ImportManager, MediaTimesMarkTheirPages)
{
    TempDir dir;
    writeFile(dir.file("clip.mov"), "x");
    Document doc;
    PageHeaderList* same = addPage(doc, 100, 1);
    PageHeaderList* changed = addPage(doc, 101, 2);
    auto* a = addObject<MediaBox>(*same, 1);
    a->mediaFile = dir.file("clip.mov");
    a->sourceTime = *lastWriteTime(a->mediaFile);
    auto* b = addObject<MediaBox>(*changed, 2);
    b->mediaFile = dir.file("clip.mov");
    auto* missing = addObject<MediaBox>(*changed, 3);
    missing->mediaFile = dir.file("gone.mov");
    RecordingMessenger ui;
    // refreshMediaTimes copies current file times into the boxes and flags each page where a time
    // differed.
    refreshMediaTimes(contextOf(doc), ui);
    EXPECT_FALSE(same->changed);
    EXPECT_EQ(same->dirty, 0);
    EXPECT_TRUE(changed->changed);
    // dirty is 1 on the changed page although it holds two media boxes, and the absent file adds
    // no message.
    EXPECT_EQ(changed->dirty, 1);
    EXPECT_EQ(b->sourceTime, a->sourceTime);
    EXPECT_TRUE(ui.messages.empty());
}

// The optional third argument replaces the file-time lookup; this one always fails.
TEST(ImportManager, UnreadableMediaTimeShowsGftFailed)
{
    TempDir dir;
    writeFile(dir.file("clip.swf"), "x");
    Document doc;
    PageHeaderList* page = addPage(doc, 100, 1);
    addObject<MediaBox>(*page, 1)->mediaFile = dir.file("clip.swf");
    RecordingMessenger ui;
    refreshMediaTimes(contextOf(doc), ui, [](const std::string&) -> std::optional<FileTime> { return std::nullopt; });
    // A failed lookup shows a single message under the application caption.
    EXPECT_EQ(ui.texts(), std::vector<std::string>{"GFT Failed"});
    EXPECT_EQ(ui.messages.at(0).caption, "Brevora");
    EXPECT_TRUE(page->changed); // the page is marked all the same
    EXPECT_EQ(page->dirty, 1);
}

// Each call takes the next queued answer from ui, so the three calls below see Cancel, Yes and No
// in turn.
TEST(ImportManager, CheckBeforeBuild)
{
    TempDir dir;
    Document doc;
    addObject<PictureBox>(*addPage(doc, 100, 1), 1)->file = dir.file("gone.png");
    RecordingMessenger ui;
    int shown = 0;
    auto dialog = [&] {
        ++shown;
        return false;
    };
    // Cancel stops the build; Yes opens the dialog and builds even though the dialog returns
    // false; No builds without it. shown ending at 1 proves only Yes opened the dialog.
    ui.answers = {Answer::Cancel, Answer::Yes, Answer::No};
    EXPECT_FALSE(checkBeforeBuild(contextOf(doc), ui, dialog));
    EXPECT_TRUE(checkBeforeBuild(contextOf(doc), ui, dialog)); // a cancelled dialog still builds
    EXPECT_TRUE(checkBeforeBuild(contextOf(doc), ui, dialog));
    EXPECT_EQ(shown, 1);

    // A document with nothing imported builds without asking any question.
    Document clean;
    addPage(clean, 100, 1);
    RecordingMessenger quiet;
    EXPECT_TRUE(checkBeforeBuild(contextOf(clean), quiet, dialog));
    EXPECT_TRUE(quiet.questions.empty());
}
