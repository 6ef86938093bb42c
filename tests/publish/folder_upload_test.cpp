// Upload mode 1: the site copied into a local folder, stale files removed there by the
// same record rule, and nothing touched outside that folder.
#include "publish/SiteUpload.h"

#include "builder/files/ContainedFiles.h"
#include "publish/FolderUploadTarget.h"
#include "recording_messenger.h"
#include "upload_fixtures.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>

namespace fs = std::filesystem;
using namespace brevora;
using namespace brevora::test;

namespace {

std::set<std::string> filesBelow(const std::string& folder)
{
    std::set<std::string> out;
    for (const auto& e : fs::recursive_directory_iterator(folder))
        if (e.is_regular_file() || e.is_symlink())
            out.insert(e.path().lexically_relative(folder).string());
    return out;
}

struct FolderSite : UploadSite {
    TempDir outer;                 // holds the upload folder and files beside it
    PageHeaderList* index;
    PageHeaderList* news;

    std::string target() const { return outer.file("www"); }

    FolderSite()
    {
        resourcesMode = 1;
        fs::create_directories(target());
        fs::create_directories(site() + "news/2004");
        index = addPage("index.html");
        addPicture(*index, kExportGIF);
        addMedia(*index, "song.mp3", kMediaMP3);
        news = addPage("page.html", "news\\2004");
        setBackground(*news, "bg.png");
        addPicture(*news, kExportJPEG, true);
        doc.upload.mode = kUploadLocalFolder;
        doc.upload.localFolder = target();
    }

    UploadReport upload(RecordingMessenger& ui, RecordingProgress& progress)
    {
        return uploadSite(doc, site(), layout(), {}, progress, ui);
    }
};

TEST(FolderUpload, CopiesTheSiteAndRemovesStaleFilesByTheRecord)
{
    FolderSite s;
    s.build();
    RecordingMessenger ui;
    RecordingProgress progress;
    UploadReport report = s.upload(ui, progress);
    ASSERT_EQ(report.outcome, UploadOutcome::Uploaded) << report.message;
    EXPECT_TRUE(ui.messages.empty());

    std::set<std::string> expected{"_r-siteinfo"};
    for (const ProducedFile& f : producedFiles(s.doc.pages, s.layout())) {
        const std::string path = withSlashes(f.path);
        expected.insert(path);
        EXPECT_EQ(readFile(s.target() + "/" + path), readFile(s.site() + path)) << path;
    }
    EXPECT_EQ(filesBelow(s.target()), expected);
    EXPECT_TRUE(fs::is_directory(s.target() + "/news/2004/Resources"));
    EXPECT_EQ(readFile(s.target() + "/_r-siteinfo"), readFile(s.site() + "_siteinfo"));
    EXPECT_FALSE(s.news->changed);

    // A file the user keeps in the folder stays; the removed page's files go.
    writeFile(s.target() + "/robots.txt", "mine");
    s.removePage(s.news);
    s.build();
    report = s.upload(ui, progress);
    ASSERT_EQ(report.outcome, UploadOutcome::Uploaded) << report.message;
    EXPECT_EQ(report.deleted.size(), 3u);
    EXPECT_FALSE(fs::exists(s.target() + "/news/2004/page.html"));
    EXPECT_FALSE(fs::exists(s.target() + "/bg.png"));
    EXPECT_EQ(readFile(s.target() + "/robots.txt"), "mine");
    EXPECT_TRUE(fs::exists(s.target() + "/index.html"));
}

TEST(FolderUpload, HostileRecordAndLinksNeverReachOutside)
{
    FolderSite s;
    s.build();
    // Files beside the upload folder, a link inside it to a folder outside, and a record
    // that names all of them.
    writeFile(s.outer.file("x"), "keep");
    fs::create_directories(s.outer.file("elsewhere"));
    writeFile(s.outer.file("elsewhere/y"), "keep");
    fs::create_directory_symlink(s.outer.file("elsewhere"), s.target() + "/linked");
    fs::create_symlink(s.outer.file("x"), s.target() + "/x-link");
    std::vector<ProducedFile> hostile;
    const std::string absolute = s.outer.file("x");
    for (const std::string& path : {std::string("..\\x"), std::string("../x"), absolute, std::string("linked\\y"),
                                    std::string("a\\..\\..\\x"), std::string("x-link")})
        hostile.push_back({1, path});
    writeFile(s.target() + "/_r-siteinfo", SiteInfoFile::encode(hostile, "/"));

    RecordingMessenger ui;
    RecordingProgress progress;
    const UploadReport report = s.upload(ui, progress);
    ASSERT_EQ(report.outcome, UploadOutcome::Uploaded) << report.message;
    EXPECT_EQ(readFile(s.outer.file("x")), "keep");
    EXPECT_EQ(readFile(s.outer.file("elsewhere/y")), "keep");
    // Links that lead outside are left alone, like everything else out there.
    EXPECT_TRUE(report.deleted.empty());
    EXPECT_TRUE(fs::is_symlink(s.target() + "/linked"));
    EXPECT_TRUE(fs::is_symlink(s.target() + "/x-link"));
}

TEST(FolderUpload, WritesNeverFollowLinks)
{
    TempDir root, outside;
    TempDir source;
    writeFile(source.file("a.html"), "new");
    writeFile(outside.file("a.html"), "outside");
    fs::create_directory_symlink(outside.path(), root.file("sub"));
    fs::create_symlink(outside.file("a.html"), root.file("a.html"));
    const fs::path r = fs::canonical(root.path());

    std::string error;
    EXPECT_FALSE(copyFileBelow(source.file("a.html"), r, "sub/a.html", &error));
    EXPECT_FALSE(error.empty());
    EXPECT_FALSE(makeFoldersBelow(r, "sub/deeper", &error));
    EXPECT_FALSE(copyFileBelow(source.file("a.html"), r, "../a.html", &error));
    // A link standing where the file goes is replaced by the file, not written through.
    EXPECT_TRUE(copyFileBelow(source.file("a.html"), r, "a.html", &error)) << error;
    EXPECT_FALSE(fs::is_symlink(root.file("a.html")));
    EXPECT_EQ(readFile(root.file("a.html")), "new");
    EXPECT_EQ(readFile(outside.file("a.html")), "outside");
    // Nothing is left behind by the copies.
    EXPECT_EQ(filesBelow(root.path()), (std::set<std::string>{"a.html", "sub"}));
}

TEST(FolderUpload, RefusesAMissingFolderAndTheSiteFolderItself)
{
    struct Case {
        const char* label;
        bool missing;
    };
    for (const Case c : {Case{"missing", true}, Case{"site folder", false}}) {
        FolderSite s;
        s.build();
        s.doc.upload.localFolder = c.missing ? s.outer.file("none") : s.site();
        RecordingMessenger ui;
        RecordingProgress progress;
        const UploadReport report = s.upload(ui, progress);
        EXPECT_EQ(report.outcome, UploadOutcome::ConnectFailed) << c.label;
        ASSERT_EQ(ui.messages.size(), 1u) << c.label;
        EXPECT_EQ(ui.messages[0].caption, "Upload Site");
        EXPECT_EQ(ui.messages[0].text.rfind("Could not open the upload folder. ", 0), 0u) << ui.messages[0].text;
        EXPECT_TRUE(s.index->changed);
        EXPECT_TRUE(fs::exists(s.site() + "index.html"));
    }
}

TEST(FolderUpload, PageThatCannotBeCopiedGivesTheCopyMessage)
{
    FolderSite s;
    s.build();
    // A folder where the page's folder should be: the page cannot go there.
    writeFile(s.target() + "/news", "a file");
    writeFile(s.target() + "/_r-siteinfo", "earlier record");
    RecordingMessenger ui;
    RecordingProgress progress;
    const UploadReport report = s.upload(ui, progress);
    EXPECT_EQ(report.outcome, UploadOutcome::TransferFailed);
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text.rfind("Could not copy file to the upload folder. ", 0), 0u) << ui.messages[0].text;
    EXPECT_EQ(readFile(s.target() + "/_r-siteinfo"), "earlier record");
    EXPECT_FALSE(s.index->changed);
    EXPECT_TRUE(s.news->changed);
}

// The external style sheet goes first, and a site whose style sheet did not arrive is not
// reported as uploaded: its pages would lose their layout on the target.
TEST(FolderUpload, AStyleSheetThatCannotBeCopiedEndsTheUpload)
{
    FolderSite s;
    s.cssWriteMode = 2;
    s.build();
    ASSERT_TRUE(fs::exists(s.site() + "BVStyles.css"));
    fs::create_directories(s.target() + "/BVStyles.css"); // a folder where the sheet should go
    writeFile(s.target() + "/_r-siteinfo", "earlier record");
    RecordingMessenger ui;
    RecordingProgress progress;
    const UploadReport report = s.upload(ui, progress);
    EXPECT_EQ(report.outcome, UploadOutcome::TransferFailed);
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text.rfind("Could not copy file to the upload folder. ", 0), 0u) << ui.messages[0].text;
    EXPECT_EQ(report.pagesSent, 0);
    EXPECT_FALSE(fs::exists(s.target() + "/index.html"));
    EXPECT_EQ(readFile(s.target() + "/_r-siteinfo"), "earlier record");
    EXPECT_TRUE(s.index->changed);

    // Where it can go, it goes before the pages.
    fs::remove(s.target() + "/BVStyles.css");
    const UploadReport again = s.upload(ui, progress);
    ASSERT_EQ(again.outcome, UploadOutcome::Uploaded) << again.message;
    ASSERT_FALSE(again.sent.empty());
    EXPECT_EQ(again.sent.front(), "BVStyles.css");
    EXPECT_EQ(readFile(s.target() + "/BVStyles.css"), readFile(s.site() + "BVStyles.css"));
}

} // namespace
