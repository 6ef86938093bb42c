// brevora-cli build, run as a program on real document files.
#include "model/PageObjects.h"
#include "storage/DocumentFile.h"
#include "cli_runner.h"
#include "test_support.h"

#include <QDir>
#include <QImage>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>

#include <gtest/gtest.h>

using namespace brevora;
using namespace brevora::test;

namespace {

// Each test gets two temporary folders. home supplies the configuration, cache and home folders of
// every run through the environment. work holds the document and the site folder, which SetUp
// creates before each test.
class CliBuild : public ::testing::Test {
protected:
    TempDir home;  // configuration and cache of the runs
    TempDir work;  // the document and its site
    std::string document = work.file("site.bvd");
    std::string site = work.file("site");

    void SetUp() override { QDir().mkpath(QString::fromStdString(site)); }

    CliRun cli(QStringList args)
    {
        // Every run uses the build subcommand, followed by the given arguments.
        args.prepend("build");
        return runCli(args, {{"XDG_CONFIG_HOME", QString::fromStdString(home.file("config"))},
                             {"XDG_CACHE_HOME", QString::fromStdString(home.file("cache"))},
                             {"HOME", QString::fromStdString(home.path())}});
    }

    // A document of two pages with a text box and a line, saved with the given site folder.
    Document save(const std::string& siteFolder, const std::string& picture = {})
    {
        Document doc;
        doc.settings.siteFolder = siteFolder;
        // Pages get IDs 1001 and 1002. Each text box links to the other page by ID: for n = 1 that
        // is 1000 + 3 - 1 = 1002.
        for (int n = 1; n <= 2; ++n) {
            auto page = std::make_unique<PageHeaderList>();
            page->pageID = 1000 + n;
            page->pageNumber = n;
            page->title = "Page " + std::to_string(n);
            page->fileName = "page" + std::to_string(n) + ".html";
            page->path = "[site]";
            page->pageW = 640;
            page->pageH = 480;
            PageHeaderList* p = doc.pages.append(std::move(page));
            auto text = std::make_unique<GraphicTextBox>();
            text->objID = 10 + n;
            text->bBoxL = 110;
            text->bBoxT = 120;
            text->bBoxW = 200;
            text->bBoxH = 30;
            text->text = "Go to the other page";
            text->linkList = {"other page=#RefID" + std::to_string(1000 + 3 - n)};
            p->objects.append(std::move(text));
            auto line = std::make_unique<LineBox>();
            line->objID = 20 + n;
            line->bBoxL = 100;
            line->bBoxT = 200;
            line->bBoxW = 300;
            line->bBoxH = 1;
            p->objects.append(std::move(line));
            // The picture, when one is named, goes only on page 2, so a missing file is reported
            // as "page 2".
            if (!picture.empty() && n == 2) {
                auto pic = std::make_unique<PictureBox>();
                pic->objID = 30;
                pic->file = picture;
                pic->passThrough = true;
                pic->bBoxW = pic->bBoxH = 10;
                p->objects.append(std::move(pic));
            }
        }
        DocumentFile file;
        EXPECT_TRUE(file.save(document, doc, ""));
        return doc;
    }

    Document reopen()
    {
        Document doc;
        DocumentFile file;
        // Opening can leave a swap file, whose path the file reports. It is removed here.
        EXPECT_TRUE(file.open(document, doc));
        if (!file.swapPath().empty())
            QFile::remove(QString::fromStdString(file.swapPath()));
        return doc;
    }
};

} // namespace

TEST_F(CliBuild, BuildsThePagesWithProgressOnStandardError)
{
    save(site);
    const CliRun run = cli({QString::fromStdString(document)});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    // The summary goes to standard output and progress to standard error. Two pages take four
    // numbered steps, and page2.html is step 3 in a later test. The RefID link comes out as a
    // relative link to page2.html.
    EXPECT_EQ(run.out, "Built 2 pages into " + site + "/\n");
    EXPECT_NE(run.err.find("[1/4] Processing page: page1.html"), std::string::npos) << run.err;
    const std::string page1 = readFile(site + "/page1.html");
    EXPECT_NE(page1.find("Go to the <a href=\"page2.html\" >other page</a>"), std::string::npos) << page1;
    EXPECT_TRUE(QFileInfo::exists(QString::fromStdString(site + "/_siteinfo")));
    // Without --save the document keeps its marks.
    EXPECT_FALSE(reopen().pages.head()->changed);
}

TEST_F(CliBuild, SiteOptionPreferencesAndSave)
{
    save("");
    const std::string other = work.file("other");
    QDir().mkpath(QString::fromStdString(other));
    // The document names no site folder, so --site supplies one. cssWriteMode=2 writes the box
    // rules into BVStyles.css, with the page's div referring to the box ID c11. --save writes the
    // document back: the page is marked changed, dirty is 0 and the new site folder is stored.
    const CliRun run = cli({QString::fromStdString(document), "--site", QString::fromStdString(other), "--set",
                         "cssWriteMode=2", "--save"});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_NE(readFile(other + "/BVStyles.css").find("#c11{position:absolute; top:20px; left:10px;"),
              std::string::npos);
    EXPECT_NE(readFile(other + "/page1.html").find("<div id=\"c11\" >"), std::string::npos);
    const Document saved = reopen();
    EXPECT_TRUE(saved.pages.head()->changed);
    EXPECT_EQ(saved.pages.head()->dirty, 0);
    EXPECT_EQ(saved.settings.siteFolder, other);
}

TEST_F(CliBuild, MissingImportsWarnOrRefuseWithStrict)
{
    save(site, work.file("gone.png"));
    // With --strict a missing imported file is an error: exit code 1 and no page written. Without
    // it the same file only gives a warning, and the pages are still built.
    CliRun run = cli({QString::fromStdString(document), "--strict"});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.err.find("error: Missing " + work.file("gone.png") + " (page 2)"), std::string::npos) << run.err;
    EXPECT_FALSE(QFileInfo::exists(QString::fromStdString(site + "/page1.html")));

    run = cli({QString::fromStdString(document)});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_NE(run.err.find("warning: Missing " + work.file("gone.png") + " (page 2)"), std::string::npos);
    EXPECT_TRUE(QFileInfo::exists(QString::fromStdString(site + "/page2.html")));
}

TEST_F(CliBuild, TheSiteFolderNamedOnTheCommandLineIsMadeWithItsParents)
{
    save("");
    const std::string fresh = work.file("new/deeper/site");
    // The nested folder and its parents are created by the build.
    const CliRun run = cli({QString::fromStdString(document), "--site", QString::fromStdString(fresh)});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_TRUE(QFileInfo::exists(QString::fromStdString(fresh + "/page1.html")));
    EXPECT_NE(run.out.find("Built 2 pages into " + fresh + "/"), std::string::npos) << run.out;
}

TEST_F(CliBuild, Refusals)
{
    save("");
    // Exit code 1 covers failures of the run itself: no site folder, a folder that cannot be
    // created, or a missing document. Exit code 2 covers bad arguments: an unknown preference,
    // resources mode 7 or an unknown option.
    EXPECT_EQ(cli({QString::fromStdString(document)}).exitCode, 1); // no site folder
    // A --site folder that cannot be made (a file stands where a parent would be).
    writeFile(work.file("plain-file"), "x");
    const CliRun blocked = cli({QString::fromStdString(document), "--site", QString::fromStdString(work.file("plain-file/site"))});
    EXPECT_EQ(blocked.exitCode, 1);
    EXPECT_NE(blocked.err.find("could not create the site folder " + work.file("plain-file/site")), std::string::npos)
        << blocked.err;
    EXPECT_EQ(cli({QString::fromStdString(document), "--set", "noSuchPreference=1"}).exitCode, 2);
    EXPECT_EQ(cli({QString::fromStdString(document), "--resources", "7"}).exitCode, 2);
    EXPECT_EQ(cli({"--bogus"}).exitCode, 2);
    EXPECT_EQ(cli({QString::fromStdString(work.file("missing.bvd")), "--site", QString::fromStdString(site)}).exitCode, 1);
}

TEST_F(CliBuild, TheDocumentsOwnResourcesModeIsKeptBesideItAndUsed)
{
    Document doc = save(site);
    // The resources mode is stored in the document through a second save. A build then creates the
    // Resources folder.
    doc.extras.resourcesMode = 1;
    DocumentFile file;
    ASSERT_TRUE(file.save(document, doc, ""));
    CliRun run = cli({QString::fromStdString(document)});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_TRUE(QFileInfo(QString::fromStdString(site + "/Resources")).isDir());
    // --resources still decides for one build.
    QDir(QString::fromStdString(site)).removeRecursively();
    QDir().mkpath(QString::fromStdString(site));
    run = cli({QString::fromStdString(document), "--resources", "0"});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_FALSE(QFileInfo::exists(QString::fromStdString(site + "/Resources")));
}

TEST_F(CliBuild, JobsComposePagesAtOnceWithTheSameResult)
{
    save(site);
    // Zero, a word, a negative number, 1000 and a missing value are all rejected with exit code 2.
    for (const char* bad : {"0", "two", "-1", "1000"})
        EXPECT_EQ(cli({QString::fromStdString(document), "--jobs", bad}).exitCode, 2) << bad;
    EXPECT_EQ(cli({QString::fromStdString(document), "--jobs"}).exitCode, 2);

    std::vector<std::string> pages;
    // Builds with one job and with three must write identical pages and the same progress steps.
    for (const char* jobs : {"1", "3"}) {
        const CliRun run = cli({QString::fromStdString(document), "--jobs", jobs});
        EXPECT_EQ(run.exitCode, 0) << run.err;
        EXPECT_EQ(run.out, "Built 2 pages into " + site + "/\n");
        EXPECT_NE(run.err.find("[3/4] Processing page: page2.html"), std::string::npos) << run.err;
        pages.push_back(readFile(site + "/page1.html") + readFile(site + "/page2.html"));
    }
    EXPECT_FALSE(pages[0].empty());
    EXPECT_EQ(pages[0], pages[1]);
}

// The command-line build renders graphic text published as a picture, as the
// desktop program does.
TEST_F(CliBuild, TextBoxPublishedAsGifIsRendered)
{
    Document doc = save(site);
    {
        // Sets the export format by reopening the file and saving it again through the swap path
        // reported by open. The swap file is removed afterwards.
        DocumentFile file;
        Document d;
        ASSERT_TRUE(file.open(document, d));
        as<GraphicTextBox>(d.pages.head()->objects.head())->expformat = kExportGIF;
        ASSERT_TRUE(file.save(document, d, file.swapPath()));
        QFile::remove(QString::fromStdString(file.swapPath()));
    }
    const CliRun run = cli({QString::fromStdString(document)});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    // "txt" + (page number + 1) x (box ID + 1): page 1, box 11.
    const QImage picture(QString::fromStdString(site + "/txt24.gif"));
    ASSERT_FALSE(picture.isNull()) << readFile(site + "/page1.html");
    // The picture is one pixel smaller than the box's 200 x 30 in each direction.
    EXPECT_EQ(picture.width(), 199);
    EXPECT_EQ(picture.height(), 29);
    EXPECT_NE(readFile(site + "/page1.html").find("txt24.gif"), std::string::npos);
}
