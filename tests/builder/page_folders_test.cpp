/*
 * Tests the page-folder helpers and whole builds that place pages in folders. The helpers split
 * backslash-separated folder values into levels, build relative URLs between pages, read "#RefID"
 * internal links and decide which folder values are usable under a site root. Both the empty
 * string and "[site]" stand for the site folder itself. Folder values that climb out, name a
 * missing folder, pass through a symlink or name a plain file are rewritten to "[site]" by
 * settlePageFolders. The build tests check that pages land in their folders, that file names
 * containing separators fail, and that symlinks planted at a page or at the Resources folder are
 * replaced instead of written through.
 */
#include "builder/files/PageFolders.h"
#include "builder_fixtures.h"

#include <QDir>
#include <gtest/gtest.h>

#include <unistd.h>

using namespace brevora;
using namespace brevora::test;

namespace {
// Builds a bare header with only the folder and file name set, which is all the relative-URL cases
// below supply.
PageHeaderBase pageIn(const std::string& folder, const std::string& file)
{
    PageHeaderBase p;
    p.path = folder;
    p.fileName = file;
    return p;
}
} // namespace

TEST(PageFolders, LevelsOfFolderValues)
{
    // Neither the empty value nor "[site]" has any level, and a trailing backslash adds no empty
    // level after "news".
    EXPECT_TRUE(folderLevels("").empty());
    EXPECT_TRUE(folderLevels("[site]").empty());
    EXPECT_EQ(folderLevels("news\\2004"), (std::vector<std::string>{"news", "2004"}));
    EXPECT_EQ(folderLevels("news\\"), (std::vector<std::string>{"news"}));
}

TEST(PageFolders, RelativeUrlsBetweenFolders)
{
    struct Case {
        const char* from;
        const char* to;
        const char* file;
        const char* url;
    };
    // Worked case: from "news\\2004" to "photos" climbs two levels and then descends, giving
    // "../../photos/album.html". The empty value and "[site]" behave alike, and a page in the same
    // folder gets just the file name.
    const Case cases[] = {
        {"[site]", "news", "page.html", "news/page.html"},
        {"news", "[site]", "index.html", "../index.html"},
        {"news\\2004", "photos", "album.html", "../../photos/album.html"},
        {"[site]", "", "b.html", "b.html"},
        {"", "[site]", "b.html", "b.html"},
        {"news", "news", "b.html", "b.html"},
        {"news", "news\\2004", "b.html", "2004/b.html"},
        {"news\\2004", "news", "b.html", "../b.html"},
    };
    // Every source page uses "x.html", and only the target's file name appears in the expected
    // URLs.
    for (const Case& c : cases)
        EXPECT_EQ(relativePageUrl(pageIn(c.from, "x.html"), pageIn(c.to, c.file)), c.url)
            << c.from << " -> " << c.to;
}

TEST(PageFolders, InternalLinks)
{
    // Anything without the "#RefID" prefix is not internal. A prefix followed by no digits or by
    // letters yields id 0, not nullopt.
    EXPECT_EQ(internalLinkTarget("http://example.com/"), std::nullopt);
    EXPECT_EQ(internalLinkTarget("#RefID123"), 123);
    EXPECT_EQ(internalLinkTarget("#RefIDabc"), 0);
    EXPECT_EQ(internalLinkTarget("#RefID"), 0);

    Document doc;
    PageHeaderList* a = addTestPage(doc, 11, "a.html");
    addTestPage(doc, 22, "b.html", "news");
    // An unknown id or an unreadable one resolves to an empty string, while links that are not
    // internal pass through unchanged.
    EXPECT_EQ(resolveHyperlink(doc.pages, *a, "#RefID22"), "news/b.html");
    EXPECT_EQ(resolveHyperlink(doc.pages, *a, "#RefID99"), "");
    EXPECT_EQ(resolveHyperlink(doc.pages, *a, "#RefIDx"), "");
    EXPECT_EQ(resolveHyperlink(doc.pages, *a, "mailto:a@b"), "mailto:a@b");
}

TEST(PageFolders, HostileFolderValuesFallBackToTheSiteFolder)
{
    TempDir site;
    TempDir outside;
    QDir(QString::fromStdString(site.path())).mkpath("news/2004");
    // "escape" points outside the site. "alias" points at the site's own news folder, yet the
    // cases still refuse any path through it.
    ASSERT_EQ(::symlink(outside.path().c_str(), site.file("escape").c_str()), 0);
    ASSERT_EQ(::symlink(site.file("news").c_str(), site.file("alias").c_str()), 0);
    writeFile(site.file("file"), "x");
    const std::string root = site.path() + "/";

    struct Case {
        const char* value;
        bool usable;
    };
    // The last case shows a forward slash is also accepted as a separator.
    const Case cases[] = {
        {"news", true},          {"news\\2004", true},     {"news\\2004\\", true},
        {"missing", false},      {"..", false},            {"news\\..\\..", false},
        {"news\\.", false},      {".", false},             {"\\etc", false},
        {"/etc", false},         {"C:\\news", false},      {"escape", false},
        {"alias\\2004", false},  {"file", false},          {"news/2004", true},
    };
    Document doc;
    int id = 1;
    for (const Case& c : cases) {
        EXPECT_EQ(isUsableFolder(c.value, root), c.usable) << c.value;
        addTestPage(doc, id++, "p.html", c.value);
    }
    // Pages are paired with cases by position, so this relies on doc.pages keeping the order the
    // pages were added. Usable values stay as they were and every other value becomes "[site]".
    settlePageFolders(doc.pages, root);
    int i = 0;
    for (PageHeaderList* p : doc.pages) {
        const Case& c = cases[i++];
        EXPECT_EQ(p->path, c.usable ? std::string(c.value) : std::string("[site]")) << c.value;
    }
}

TEST(PageFolders, PagesAreWrittenIntoTheirFoldersAndLinkRelatively)
{
    TestBuild build;
    QDir(QString::fromStdString(build.site.path())).mkpath("news/2004");
    QDir(QString::fromStdString(build.site.path())).mkpath("photos");
    Document doc;
    PageHeaderList* index = addTestPage(doc, 1, "index.html");
    PageHeaderList* story = addTestPage(doc, 2, "story.html", "news\\2004");
    PageHeaderList* album = addTestPage(doc, 3, "album.html", "photos");
    // "gone" is never created and "..\\.." climbs above the site, so the build moves both pages to
    // the site folder.
    PageHeaderList* lost = addTestPage(doc, 4, "lost.html", "gone");
    PageHeaderList* sneaky = addTestPage(doc, 5, "sneaky.html", "..\\..");
    auto* link = addBox<PictureBox>(*story, 50, 0, 0, 10, 10);
    link->dynContent = "\"x.gif\"";
    link->href = "#RefID3";
    auto* back = addBox<PictureBox>(*story, 51, 0, 0, 10, 10);
    back->dynContent = "\"y.gif\"";
    back->href = "#RefID4";
    (void)index;
    (void)album;

    build.run(doc);
    EXPECT_EQ(lost->path, "[site]");
    EXPECT_EQ(sneaky->path, "[site]");
    EXPECT_FALSE(build.page("index.html").empty());
    EXPECT_FALSE(build.page("photos/album.html").empty());
    EXPECT_FALSE(build.page("lost.html").empty());
    EXPECT_FALSE(build.page("sneaky.html").empty());
    const std::string text = build.page("news/2004/story.html");
    // The story sits two levels down, so its links to the album and to the relocated lost page
    // both start with "../../".
    EXPECT_NE(text.find("<a href=\"../../photos/album.html\" ><img src=\"x.gif\" border=\"0\"  ></a>\n"),
              std::string::npos);
    // The page that fell back to the site folder is linked there.
    EXPECT_NE(text.find("<a href=\"../../lost.html\" >"), std::string::npos);
    // Nothing was written above the site folder.
    EXPECT_FALSE(QFileInfo::exists(QString::fromStdString(build.site.path() + "/../sneaky.html")));
}

TEST(PageFolders, PageFileNamesCannotLeaveTheFolder)
{
    TestBuild build;
    Document doc;
    // Both a "/" and a "\\" in a page file name make the page fail. The failures are listed in
    // page order, and only good.html counts as written.
    addTestPage(doc, 1, "../evil.html");
    addTestPage(doc, 2, "a\\b.html");
    addTestPage(doc, 3, "good.html");
    const BuildReport report = build.run(doc);
    EXPECT_EQ(report.pagesWritten, 1);
    EXPECT_EQ(report.failedPages, (std::vector<std::string>{"../evil.html", "a\\b.html"}));
    EXPECT_FALSE(QFileInfo::exists(QString::fromStdString(build.site.path() + "/../evil.html")));
}

TEST(PageFolders, ALinkPlantedWhereAPageGoesIsReplacedNotFollowed)
{
    TestBuild build;
    TempDir outside;
    writeFile(outside.file("victim.html"), "keep");
    // index.html is a symlink to a file outside the site. The outside file must keep "keep", and
    // index.html must now hold a fresh page with an empty body.
    ASSERT_EQ(::symlink(outside.file("victim.html").c_str(), build.site.file("index.html").c_str()), 0);
    Document doc;
    addTestPage(doc, 1, "index.html");
    build.run(doc);
    EXPECT_EQ(readFile(outside.file("victim.html")), "keep");
    EXPECT_EQ(bodyOf(build.page("index.html")), "");
}

TEST(PageFolders, ALinkedResourcesFolderIsReplacedNotFollowed)
{
    TempDir pictures;
    writeFile(pictures.file("photo.png"), "PNG");
    TestBuild build;
    build.settings.resourcesMode = kResourcesSeparate;
    TempDir outside;
    writeFile(outside.file("photo.png"), "keep");
    // In separate-resources mode the pass-through picture is copied into Resources. With Resources
    // a symlink to a folder that already holds a photo.png, the build must make Resources a real
    // directory and leave the outside copy untouched.
    ASSERT_EQ(::symlink(outside.path().c_str(), build.site.file("Resources").c_str()), 0);
    Document doc;
    PageHeaderList* page = addTestPage(doc, 1, "index.html");
    auto* picture = addBox<PictureBox>(*page, 5, 0, 0, 10, 10);
    picture->file = pictures.file("photo.png");
    picture->passThrough = true;
    build.run(doc);
    EXPECT_EQ(readFile(outside.file("photo.png")), "keep");
    EXPECT_TRUE(QFileInfo(QString::fromStdString(build.site.file("Resources"))).isDir());
    EXPECT_FALSE(QFileInfo(QString::fromStdString(build.site.file("Resources"))).isSymLink());
    EXPECT_EQ(build.page("Resources/photo.png"), "PNG");
}
