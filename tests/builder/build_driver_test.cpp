/*
 * Runs whole site builds through TestBuild and buildSite, then checks what lands on disk and in
 * the document. The tests cover the stacking counter, progress reporting, master pages, pages that
 * cannot be created or fully written, and resource folders. They also cover the _siteinfo record
 * with its removal of stale files, and the buildSite command's hooks, questions and use of
 * preferences. TestBuild supplies a temporary site folder and settings. buildSite instead takes
 * the document, preferences, recording renderer, progress and messenger objects, and optional
 * hooks for choosing a folder and opening the import dialog.
 */
#include "builder/site/SiteBuild.h"
#include "builder_fixtures.h"
#include "builder/files/SiteInfoFile.h"
#include "recording_messenger.h"
#include "settings/Preferences.h"

#include <QDir>
#include <QDirIterator>
#include <set>
#include <tuple>
#include <csignal>
#include <sys/resource.h>
#include <QFileInfo>
#include <gtest/gtest.h>

using namespace brevora;
using namespace brevora::test;

namespace {
// True when a file or folder exists at the path.
bool exists(const std::string& path) { return QFileInfo::exists(QString::fromStdString(path)); }
} // namespace

TEST(BuildDriver, SkippedBoxesDoNotAdvanceTheStackingCounter)
{
    TestBuild build;
    Document doc;
    PageHeaderList* page = addTestPage(doc, 1, "index.html");
    // Boxes 1 and 3 are published and box 2 is not. They get z-index 2 and 3, so a z-index of 4
    // would mean the skipped box had taken a step.
    for (int id = 1; id <= 3; ++id) {
        auto* line = addBox<LineBox>(*page, id, 0, 0, 10, 1);
        line->publish = id != 2;
    }
    build.run(doc);
    const std::string body = bodyOf(build.page("index.html"));
    EXPECT_NE(body.find("z-index:2;"), std::string::npos);
    EXPECT_NE(body.find("z-index:3;"), std::string::npos);
    EXPECT_EQ(body.find("z-index:4;"), std::string::npos);
}

TEST(BuildDriver, GuidesAndHotSpotsWriteNothingButCount)
{
    TestBuild build;
    Document doc;
    PageHeaderList* page = addTestPage(doc, 1, "index.html");
    // The guide and hot spot write no markup but still take stacking values 2 and 3, which leaves
    // the line at z-index 4.
    addBox<Guide>(*page, 1, 0, 0, 640, 2);
    addBox<HotSpot>(*page, 2, 0, 0, 5, 5);
    addBox<LineBox>(*page, 3, 0, 0, 10, 1);
    build.run(doc);
    EXPECT_EQ(bodyOf(build.page("index.html")),
              "<div style=\"position:absolute; top:0px; left:0px;width:10px; height:1px; font-size:1px;"
              "background-color:#000000;z-index:4;visibility:visible; \" >\n</div>\n");
}

TEST(BuildDriver, ProgressFlagsAndMasterPages)
{
    TestBuild build;
    Document doc;
    PageHeaderList* master = addTestPage(doc, 9, "master.html", "[site]", true);
    PageHeaderList* built = addTestPage(doc, 1, "built.html");
    PageHeaderList* fresh = addTestPage(doc, 2, "fresh.html");
    // Every page starts unmarked, yet built is still written and flagged as changed, and its dirty
    // mark stays 0.
    built->dirty = 0;
    fresh->dirty = 0;
    master->dirty = 0;
    build.run(doc);
    // Three pages give a maximum of 6. The steps are 1 for the master page plus 2 each for the two
    // written pages, which makes 5.
    EXPECT_EQ(build.progress.maximum, 6); // twice the pages, master pages included
    EXPECT_EQ(build.progress.steps, 5);  // a master page steps once, a written page twice
    EXPECT_TRUE(build.progress.finished);
    // Each page gets one status line, and the list ends with an empty line.
    EXPECT_EQ(build.progress.upper,
              (std::vector<std::string>{"Processing page: master.html", "Processing page: built.html",
                                        "Processing page: fresh.html", ""}));
    EXPECT_FALSE(exists(build.site.file("master.html")));
    EXPECT_FALSE(master->changed);
    EXPECT_EQ(master->dirty, 0); // master pages are never marked for writing
    EXPECT_TRUE(built->changed);
    EXPECT_EQ(built->dirty, 0);
}

TEST(BuildDriver, APageThatCannotBeCreatedIsSkippedAndKeepsItsMarks)
{
    TestBuild build;
    // A folder named like the page file makes creating that file fail.
    QDir(QString::fromStdString(build.site.path())).mkpath("blocked.html");
    Document doc;
    PageHeaderList* blocked = addTestPage(doc, 1, "blocked.html");
    blocked->dirty = 1;
    addTestPage(doc, 2, "next.html");
    const BuildReport report = build.run(doc);
    EXPECT_EQ(report.failedPages, std::vector<std::string>{"blocked.html"});
    EXPECT_EQ(report.pagesWritten, 1);
    EXPECT_EQ(blocked->dirty, 1);
    EXPECT_FALSE(blocked->changed);
    // The following page is still written, with only the default head and trailer since it has no
    // boxes.
    EXPECT_EQ(build.page("next.html"), kDefaultHead + kDefaultTrailer);
}

TEST(BuildDriver, SeparateResourceFoldersAreMadePerPageFolder)
{
    TestBuild build;
    // Separate mode gives every folder that holds a page its own Resources folder, here the site
    // root and a.
    build.settings.resourcesMode = kResourcesSeparate;
    QDir(QString::fromStdString(build.site.path())).mkpath("a");
    Document doc;
    addTestPage(doc, 1, "index.html");
    addTestPage(doc, 2, "p.html", "a");
    build.run(doc);
    EXPECT_TRUE(QFileInfo(QString::fromStdString(build.site.file("Resources"))).isDir());
    EXPECT_TRUE(QFileInfo(QString::fromStdString(build.site.file("a/Resources"))).isDir());
    // The same and global modes create no Resources folder in the site root.
    for (int mode : {kResourcesSame, kResourcesGlobal}) {
        TestBuild other;
        other.settings.resourcesMode = mode;
        Document d;
        addTestPage(d, 1, "index.html");
        other.run(d);
        EXPECT_FALSE(exists(other.site.file("Resources")));
    }
}

TEST(BuildDriver, SiteRecordListsTheProducedFilesAndStaleFilesGo)
{
    TestBuild build;
    QDir(QString::fromStdString(build.site.path())).mkpath("news");
    Document doc;
    addTestPage(doc, 1, "index.html");
    PageHeaderList* story = addTestPage(doc, 2, "story.html", "news");
    auto* text = addBox<GraphicTextBox>(*story, 5, 0, 0, 10, 10);
    text->expformat = kExportJPEG;
    build.run(doc);
    auto record = SiteInfoFile::readRecord(build.site.file("_siteinfo"));
    ASSERT_TRUE(record);
    // The record lists a subfolder page with a backslash separator and includes the JPEG exported
    // for the graphic text box.
    EXPECT_EQ(record->paths, (std::vector<std::string>{"index.html", "news\\story.html", "txt18.jpg"}));
    EXPECT_TRUE(exists(build.site.file("txt18.jpg")));

    // Without the page, its file and picture are stale: the next build deletes them.
    doc.pages.remove(story);
    build.run(doc);
    EXPECT_FALSE(exists(build.site.file("news/story.html")));
    EXPECT_FALSE(exists(build.site.file("txt18.jpg")));
    EXPECT_TRUE(exists(build.site.file("index.html")));
    record = SiteInfoFile::readRecord(build.site.file("_siteinfo"));
    ASSERT_TRUE(record);
    // The record now lists only the remaining page.
    EXPECT_EQ(record->paths, std::vector<std::string>{"index.html"});
}

TEST(BuildDriver, FolderFallbackIsSettledBeforeTheRecord)
{
    TestBuild build;
    Document doc;
    // The page names a news folder that does not exist in the site. The build moves the page to
    // [site] and writes it in the root, and the record lists that settled path.
    PageHeaderList* page = addTestPage(doc, 1, "index.html", "news");
    build.run(doc);
    EXPECT_EQ(page->path, "[site]");
    auto record = SiteInfoFile::readRecord(build.site.file("_siteinfo"));
    ASSERT_TRUE(record);
    EXPECT_EQ(record->paths, std::vector<std::string>{"index.html"});
    EXPECT_TRUE(exists(build.site.file("index.html")));
}

TEST(SiteBuildCommand, AsksForASiteFolderAndStopsWhenCancelled)
{
    Document doc;
    addTestPage(doc, 1, "index.html");
    Preferences prefs;
    RecordingRenderer renderer;
    RecordingProgress progress;
    RecordingMessenger ui;
    SiteBuildHooks hooks;
    int asked = 0;
    hooks.chooseSiteFolder = [&]() -> std::optional<std::string> {
        ++asked;
        return std::nullopt;
    };
    // With no site folder set, buildSite asks chooseSiteFolder once. Its nullopt cancels the build
    // before progress starts, which leaves maximum at -1.
    SiteBuildResult result = buildSite(doc, prefs, "", 0, renderer, progress, ui, hooks);
    EXPECT_EQ(result.outcome, BuildOutcome::Cancelled);
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(progress.maximum, -1);

    TempDir site;
    hooks.chooseSiteFolder = [&]() -> std::optional<std::string> { return site.path(); };
    result = buildSite(doc, prefs, "", 0, renderer, progress, ui, hooks);
    EXPECT_EQ(result.outcome, BuildOutcome::Built);
    // The chosen folder is stored in the document's settings.
    EXPECT_EQ(doc.settings.siteFolder, site.path());
    EXPECT_TRUE(exists(site.file("index.html")));

    Document other;
    other.settings.siteFolder = "/nonexistent/site";
    // A folder that does not exist, with default hooks, gives NoSiteFolder.
    EXPECT_EQ(buildSite(other, prefs, "", 0, renderer, progress, ui, {}).outcome, BuildOutcome::NoSiteFolder);
}

TEST(SiteBuildCommand, TheImportQuestionCanCancelTheBuild)
{
    TempDir site;
    Document doc;
    doc.settings.siteFolder = site.path();
    PageHeaderList* page = addTestPage(doc, 1, "index.html");
    // A background picture that does not exist leads each build to ask the Import Manager
    // question.
    page->bgImage = "/nonexistent/background.gif";
    Preferences prefs;
    RecordingRenderer renderer;
    RecordingProgress progress;
    RecordingMessenger ui;
    // One answer is used per build. Cancel stops before anything is written, Yes opens the import
    // dialog and then builds, and No builds without the dialog.
    ui.answers = {Answer::Cancel, Answer::Yes, Answer::No};
    int dialogs = 0;
    SiteBuildHooks hooks;
    hooks.importManagerDialog = [&] {
        ++dialogs;
        return true;
    };
    EXPECT_EQ(buildSite(doc, prefs, "", 0, renderer, progress, ui, hooks).outcome, BuildOutcome::Cancelled);
    EXPECT_FALSE(exists(site.file("index.html")));
    EXPECT_EQ(buildSite(doc, prefs, "", 0, renderer, progress, ui, hooks).outcome, BuildOutcome::Built);
    EXPECT_EQ(dialogs, 1);
    EXPECT_EQ(buildSite(doc, prefs, "", 0, renderer, progress, ui, hooks).outcome, BuildOutcome::Built);
    EXPECT_EQ(dialogs, 1);
    ASSERT_EQ(ui.questions.size(), 3u);
    EXPECT_EQ(ui.questions[0].caption, "Import Manager");
    EXPECT_EQ(ui.questions[0].text,
              "Some imported files are missing or have been modified. Would you like to update your imported files?");
    EXPECT_EQ(ui.questions[0].icon, MessageIcon::Warning);
}

TEST(SiteBuildCommand, UsesThePreferences)
{
    TempDir site;
    Document doc;
    doc.settings.siteFolder = site.path();
    // With margins of 10 and 20, the box at 15,25 is written at left 5, top 5.
    doc.settings.marginX = 10;
    doc.settings.marginY = 20;
    PageHeaderList* page = addTestPage(doc, 1, "index.aspx");
    auto* text = addBox<GraphicTextBox>(*page, 3, 0, 0, 10, 10);
    text->bBoxL = 15;
    text->bBoxT = 25;
    addBox<FormButton>(*page, 4, 0, 0, 10, 10)->buttonType = kButtonSubmit;
    Preferences prefs;
    // The preferences decide the output here: external CSS puts the style in BVStyles.css under
    // the id c3, and a font size unit of 1 writes px.
    prefs.cssWriteMode = kCssExternal;
    prefs.defFontSizeUnit = 1;
    RecordingRenderer renderer;
    RecordingProgress progress;
    RecordingMessenger ui;
    ASSERT_EQ(buildSite(doc, prefs, "", 0, renderer, progress, ui, {}).outcome, BuildOutcome::Built);
    const std::string css = readFile(site.file("BVStyles.css"));
    EXPECT_NE(css.find("#c3{position:absolute; top:5px; left:5px;"), std::string::npos) << css;
    EXPECT_NE(css.find("font-size:12px;"), std::string::npos);
    // An aspx page writes the submit button as an asp:button tag.
    EXPECT_NE(readFile(site.file("index.aspx")).find("<asp:button "), std::string::npos);
}

TEST(BuildDriver, APageThatCannotBeWrittenInFullIsRemoved)
{
    TestBuild build;
    Document doc;
    PageHeaderList* page = addTestPage(doc, 1, "index.html");
    page->dirty = 0;
    writeFile(build.site.file("index.html"), "old page");
    // Fifty line boxes make the page larger than the 600-byte limit set below.
    for (int i = 0; i < 50; ++i)
        addBox<LineBox>(*page, i + 1, 0, i, 100, 1);
    // Files of this process may not grow beyond 600 bytes while the build runs.
    struct rlimit old;
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &old), 0);
    // Ignoring SIGXFSZ makes an oversized write fail with an error instead of ending the test
    // process.
    auto* previous = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = old;
    small.rlim_cur = 600;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    const BuildReport report = build.run(doc);
    ::setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, previous);
    EXPECT_EQ(report.failedPages, std::vector<std::string>{"index.html"});
    // The old page on disk is gone rather than left in place or half written.
    EXPECT_FALSE(exists(build.site.file("index.html")));
    EXPECT_FALSE(page->changed);
}

// The files a build writes are exactly those its record lists, whatever kind of box or
// mode made them: the record and the upload take the same rule as the emitters.
TEST(BuildDriver, TheBuildWritesExactlyWhatItsRecordLists)
{
    TempDir sources;
    // Each source file holds its own name as its content.
    for (const char* name : {"photo.png", "bg.gif", "song.mp3", "show.dcr", "clip.mov", "inline.png"})
        writeFile(sources.file(name), name);
    for (int css : {kCssInline, kCssExternal}) {
        for (int resources : {kResourcesSame, kResourcesSeparate}) {
            SCOPED_TRACE("css " + std::to_string(css) + ", resources " + std::to_string(resources));
            TestBuild build;
            build.settings.cssWriteMode = css;
            build.settings.resourcesMode = resources;
            // Creating news first keeps the story page in that folder instead of falling back to
            // the root.
            QDir(QString::fromStdString(build.site.path())).mkpath("news");
            Document doc;
            addTestPage(doc, 1, "index.html");
            PageHeaderList* story = addTestPage(doc, 2, "story.html", "news");
            story->bgImage = sources.file("bg.gif");
            story->bgPictureID = 77;
            // The boxes cover exported and dynamic graphic text, rendered and passed-through
            // pictures, an unpublished picture, both kinds of table cell picture, three media
            // types and an HTML box with an inline image.
            addBox<GraphicTextBox>(*story, 5, 0, 0, 10, 10)->expformat = kExportJPEG;
            auto* dynamicText = addBox<GraphicTextBox>(*story, 6, 0, 0, 10, 10);
            dynamicText->expformat = kExportGIF;
            dynamicText->dynContent = "<%= x %>";
            auto* rendered = addBox<PictureBox>(*story, 7, 0, 0, 10, 10);
            rendered->file = sources.file("photo.png");
            auto* copied = addBox<PictureBox>(*story, 8, 0, 0, 10, 10);
            copied->file = sources.file("photo.png");
            copied->passThrough = true;
            auto* unpublished = addBox<PictureBox>(*story, 9, 0, 0, 10, 10);
            unpublished->file = sources.file("photo.png");
            unpublished->publish = false;
            auto* table = addBox<TableBox>(*story, 10, 0, 0, 40, 20);
            table->rows = 1;
            table->columns = 2;
            table->cells.resize(2);
            table->cells[0].picture.objID = 11;
            table->cells[0].picture.file = sources.file("photo.png");
            table->cells[1].picture.objID = 12;
            table->cells[1].picture.file = sources.file("photo.png");
            table->cells[1].picture.passThrough = true;
            for (const auto& [id, type, name] : {std::tuple{13, kMediaMP3, "song.mp3"},
                                                 std::tuple{14, kMediaDirector, "show.dcr"},
                                                 std::tuple{15, kMediaMovie, "clip.mov"}}) {
                auto* media = addBox<MediaBox>(*story, id, 0, 0, 10, 10);
                media->mediaType = type;
                media->mediaFile = sources.file(name);
            }
            auto* html = addBox<HtmlTextBox>(*story, 16, 0, 0, 10, 10);
            html->html = "<html><body><img src=\"file://" + sources.file("inline.png") + "\"></body></html>";

            build.run(doc);
            auto record = SiteInfoFile::readRecord(build.site.file("_siteinfo"));
            ASSERT_TRUE(record);
            std::set<std::string> listed;
            // Record paths use backslashes, so they are turned into slashes to compare with the
            // paths found on disk.
            for (std::string path : record->paths)
                listed.insert(QDir::fromNativeSeparators(QString::fromStdString(path)).replace('\\', '/').toStdString());
            std::set<std::string> written;
            const QDir site(QString::fromStdString(build.site.path()));
            QDirIterator it(site.path(), QDir::Files, QDirIterator::Subdirectories);
            while (it.hasNext())
                written.insert(site.relativeFilePath(it.next()).toStdString());
            // The record does not list itself.
            written.erase("_siteinfo");
            EXPECT_EQ(written, listed);
            EXPECT_EQ(listed.count("BVStyles.css"), css == kCssExternal ? 1u : 0u);
            EXPECT_EQ(listed.count("song.mp3"), 1u);
            // The director file is expected in neither the record nor the site.
            EXPECT_EQ(listed.count("show.dcr"), 0u);
            EXPECT_EQ(listed.count("photo.png"), 1u); // the copied cell picture, in the site folder
        }
    }
}
