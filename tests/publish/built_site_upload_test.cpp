// A site written by the real builder and renderer, uploaded to the local FTP server or a
// local folder, in every CSS mode and resources mode: every local reference of every page
// (pages, style sheet, box, cell and background pictures, media, HTML-box files) leads on
// the target to the same file it leads to in the site folder. A cell picture removed from
// the document is deleted from the target by the next upload.
#include "builder/notation/GeneratedNames.h"
#include "builder/site/SiteBuild.h"
#include "builder/site/SitePictureRenderer.h"
#include "publish/SiteUpload.h"
#include "settings/Preferences.h"

#include "ftp_server.h"
#include "recording_messenger.h"
#include "upload_fixtures.h"

#include <QGuiApplication>
#include <QImage>
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <set>
#include <tuple>

namespace fs = std::filesystem;
using namespace brevora;
using namespace brevora::test;

namespace {

// The local references of a page: src, background and href values that are neither
// URLs with a scheme nor fragments.
std::vector<std::string> references(const std::string& html)
{
    std::vector<std::string> out;
    static const std::regex attribute(R"re((?:src|background|href)="([^"#:]+)")re");
    for (std::sregex_iterator it(html.begin(), html.end(), attribute), end; it != end; ++it)
        out.push_back((*it)[1].str());
    return out;
}

// Where the site is uploaded: to the test FTP server or to a local folder.
enum class Target { Ftp, Folder };

// The site being uploaded, its two pages, the table on the story page and the preferences the
// builder reads.
struct Built {
    UploadSite s;
    PageHeaderList* index = nullptr;
    PageHeaderList* story = nullptr;
    TableBox* table = nullptr;
    Preferences prefs;
};

void savePicture(const std::string& path, QColor colour)
{
    QImage image(24, 16, QImage::Format_RGB32);
    image.fill(colour);
    // The format is chosen from the file's extension, so each name decides the encoding; failure
    // stops the calling test.
    ASSERT_TRUE(image.save(QString::fromStdString(path))); // in the format its name says
}

// Two pages, one in a folder two levels down, with every kind of box that publishes a
// file of its own.
void fill(Built& b, int resourcesMode, int cssMode)
{
    UploadSite& s = b.s;
    s.resourcesMode = resourcesMode;
    s.cssWriteMode = cssMode;
    // The CSS mode is set on both the site and the preferences, since the builder is given the
    // preferences.
    b.prefs.cssWriteMode = cssMode;
    fs::create_directories(s.site() + "news/2004");
    s.doc.settings.siteFolder = s.siteDir.path();
    b.index = s.addPage("index.html");
    // The story page is given a folder with a backslash separator, while news/2004 is created on
    // disk just above.
    b.story = s.addPage("story.html", "news\\2004");
    for (PageHeaderList* page : {b.index, b.story}) {
        page->pageW = 400;
        page->pageH = 300;
        // The page ID goes into each file name, so the two pages publish distinct files.
        const std::string tag = std::to_string(page->pageID);
        s.setBackground(*page, "back" + tag + ".png");
        savePicture(page->bgImage, Qt::lightGray);
        PictureBox* rendered = s.addPicture(*page, kExportJPEG);
        savePicture(rendered->file, Qt::red);
        PictureBox* copied = s.addPicture(*page, kExportGIF, true);
        savePicture(copied->file, Qt::green);
        auto* text = s.addBox<GraphicTextBox>(*page);
        text->expformat = kExportGIF;
        text->text = "Heading";
        auto* html = s.addBox<HtmlTextBox>(*page);
        const std::string inlinePicture = s.sourceDir.file("inline" + tag + ".png");
        savePicture(inlinePicture, Qt::blue);
        html->html = "<html><body><img src=\"file://" + inlinePicture + "\"></body></html>";
        s.addMedia(*page, "song" + tag + ".mp3", kMediaMP3);
        s.addMedia(*page, "show" + tag + ".dcr", kMediaDirector);
        // Every box on the page gets the same rectangle, 40 by 30 at (120, 120).
        for (PageObjectBase* box : page->objects) {
            box->bBoxL = box->bBoxT = 120;
            box->bBoxW = 40;
            box->bBoxH = 30;
        }
    }
    b.table = s.addBox<TableBox>(*b.story);
    b.table->bBoxL = b.table->bBoxT = 150;
    b.table->bBoxW = 80;
    b.table->bBoxH = 20;
    b.table->rows = 1;
    b.table->columns = 2;
    b.table->cells.resize(2);
    for (TableCell& cell : b.table->cells) {
        cell.bBoxW = 40;
        cell.bBoxH = 20;
        // Cell pictures take IDs from the site's counter, so the rendered cell picture's name can
        // be worked out from its ID below.
        cell.picture.objID = s.nextId++;
        cell.picture.bBoxW = 40;
        cell.picture.bBoxH = 20;
        cell.picture.file = s.sourceDir.file("cell" + std::to_string(cell.picture.objID) + ".png");
        savePicture(cell.picture.file, Qt::yellow);
    }
    // The second cell's picture is passed through under its own file name; the first is rendered,
    // as the checks below expect.
    b.table->cells[1].picture.passThrough = true;
}

void build(Built& b)
{
    RecordingMessenger ui;
    SitePictureRenderer renderer("");
    SiteBuildHooks hooks;
    // With the import question off, a build can run without a person to answer.
    hooks.askAboutImports = false;
    const SiteBuildResult built =
        buildSite(b.s.doc, b.prefs, "", b.s.resourcesMode, renderer, noProgress(), ui, hooks);
    ASSERT_EQ(built.outcome, BuildOutcome::Built);
    ASSERT_EQ(built.report.pagesWritten, 2);
    ASSERT_FALSE(built.report.aborted);
    // The message is only built when the assertion fails, that is when messages is not empty, so
    // front() is not reached on an empty list.
    ASSERT_TRUE(ui.messages.empty()) << ui.messages.front().text;
}

// Parameters: the target, the resources mode and the CSS mode.
class BuiltSiteUpload : public testing::TestWithParam<std::tuple<Target, int, int>> {};

TEST_P(BuiltSiteUpload, EveryReferenceResolvesOnTheTargetAsLocally)
{
    ensureGuiApplication();
    const auto [target, resourcesMode, cssMode] = GetParam();
    std::unique_ptr<FtpTestServer> server;
    TempDir folder;
    Built b;
    fill(b, resourcesMode, cssMode);
    std::string root; // the target's root as a local folder
    if (target == Target::Ftp) {
        server = std::make_unique<FtpTestServer>();
        ASSERT_TRUE(server->running()) << server->error();
        fs::create_directories(server->rootFile("www"));
        // The server is given as host:port and the site goes to /www under the server's root.
        b.s.doc.upload.server = server->host() + ":" + std::to_string(server->port());
        b.s.doc.upload.directory = "/www";
        b.s.doc.upload.login = server->user();
        b.s.doc.upload.password = server->password();
        root = server->rootFile("www");
    } else {
        b.s.doc.upload.mode = kUploadLocalFolder;
        b.s.doc.upload.localFolder = folder.path();
        root = folder.path();
    }
    FtpConnectionOptions options;
    options.connectTimeoutSeconds = options.idleTimeoutSeconds = 10;
    // Each upload builds the site again first, so a change to the document reaches both the site
    // folder and the target.
    auto upload = [&] {
        build(b);
        RecordingMessenger ui;
        RecordingProgress progress;
        const UploadReport report = uploadSite(b.s.doc, b.s.site(), b.s.layout(), options, progress, ui);
        EXPECT_EQ(report.outcome, UploadOutcome::Uploaded) << report.message;
        return report;
    };
    upload();

    std::set<std::string> resolved;
    for (const char* page : {"index.html", "news/2004/story.html"}) {
        const fs::path remotePage = fs::path(root) / page;
        ASSERT_TRUE(fs::exists(remotePage)) << page;
        EXPECT_EQ(readFile(remotePage.string()), readFile(b.s.site() + page)) << page;
        for (const std::string& ref : references(readFile(remotePage.string()))) {
            // lexically_normal resolves the "../" that references from the story page, two folders
            // down, need to reach the root.
            const fs::path local = (fs::path(b.s.site() + page).parent_path() / ref).lexically_normal();
            const fs::path remote = (remotePage.parent_path() / ref).lexically_normal();
            ASSERT_TRUE(fs::exists(local)) << page << " -> " << ref;
            EXPECT_TRUE(fs::exists(remote)) << page << " -> " << ref;
            EXPECT_EQ(readFile(remote.string()), readFile(local.string())) << page << " -> " << ref;
            // Paths are kept relative to the target root, so a file referenced from both pages
            // counts once.
            resolved.insert(fs::relative(remote, root).string());
        }
    }
    // What the pages refer to, by kind.
    const auto has = [&](const std::string& path) { return resolved.count(path) == 1; };
    // The style sheet is referred to only when CSS is written to an external file.
    EXPECT_EQ(has("BVStyles.css"), cssMode == kCssExternal);
    EXPECT_TRUE(has("back" + std::to_string(b.story->pageID) + ".png"));
    EXPECT_TRUE(has("song" + std::to_string(b.story->pageID) + ".mp3"));
    const PictureBox& renderedCell = b.table->cells[0].picture;
    const std::string cellPicture = renderedPictureName(b.story->pageNumber, renderedCell.objID, kExportJPEG);
    EXPECT_TRUE(has(cellPicture));
    EXPECT_TRUE(has(fileNameOf(b.table->cells[1].picture.file)));
    // Besides the style sheet, six distinct files for each page's own boxes and background, and
    // the two cell pictures.
    EXPECT_EQ(resolved.size(), (cssMode == kCssExternal ? 1u : 0u) + 2 * 6 + 2);
    // Director boxes publish nothing, and nothing is sent for them.
    for (const auto& entry : fs::recursive_directory_iterator(root))
        EXPECT_NE(entry.path().extension(), ".dcr") << entry.path();
    // The site's _siteinfo file is stored on the target as _r-siteinfo with the same content.
    EXPECT_EQ(readFile(root + "/_r-siteinfo"), readFile(b.s.site() + "_siteinfo"));

    // The cell loses its picture: the next upload deletes it from the target.
    ASSERT_TRUE(fs::exists(fs::path(root) / cellPicture));
    // With no file, the next build drops the rendered cell picture from the site folder, and the
    // upload deletes it from the target and lists it in deleted; the pass-through picture of the
    // other cell must stay.
    b.table->cells[0].picture.file.clear();
    const UploadReport again = upload();
    EXPECT_FALSE(fs::exists(fs::path(root) / cellPicture));
    EXPECT_FALSE(fs::exists(b.s.site() + cellPicture));
    EXPECT_NE(std::find(again.deleted.begin(), again.deleted.end(), cellPicture), again.deleted.end());
    EXPECT_TRUE(fs::exists(fs::path(root) / fileNameOf(b.table->cells[1].picture.file)));
}

std::string caseName(const testing::TestParamInfo<std::tuple<Target, int, int>>& info)
{
    const auto [target, resources, css] = info.param;
    // For example "FtpResources1Css2".
    return std::string(target == Target::Ftp ? "Ftp" : "Folder") + "Resources" + std::to_string(resources) + "Css"
        + std::to_string(css);
}

// Both targets in every pairing of the three resources modes and three CSS modes, 18 cases in all.
INSTANTIATE_TEST_SUITE_P(EveryMode, BuiltSiteUpload,
                         testing::Combine(testing::Values(Target::Ftp, Target::Folder), testing::Values(0, 1, 2),
                                          testing::Values(0, 1, 2)),
                         caseName);

} // namespace
