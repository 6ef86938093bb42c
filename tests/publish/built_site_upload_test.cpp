// A site written by the real builder, uploaded to the local FTP server: every file the
// pages refer to lies on the server where the reference leads, as it does locally.
#include "builder/PictureRenderer.h"
#include "builder/SiteBuild.h"
#include "publish/SiteUpload.h"
#include "settings/PreferencesClass.h"

#include "ftp_server.h"
#include "recording_messenger.h"
#include "upload_fixtures.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <regex>

namespace fs = std::filesystem;
using namespace brevora;
using namespace brevora::test;

namespace {

// The relative references (src, background, href) of a page.
std::vector<std::string> references(const std::string& html)
{
    std::vector<std::string> out;
    static const std::regex attribute(R"re((?:src|background|href)="([^"#:]+)")re");
    for (std::sregex_iterator it(html.begin(), html.end(), attribute), end; it != end; ++it)
        out.push_back((*it)[1].str());
    return out;
}

class BuiltSiteUpload : public testing::TestWithParam<int> {};

TEST_P(BuiltSiteUpload, EveryReferenceResolvesOnTheServerAsLocally)
{
    FtpTestServer server;
    ASSERT_TRUE(server.running()) << server.error();
    fs::create_directories(server.rootFile("www"));
    UploadSite s;
    s.resourcesMode = GetParam();
    fs::create_directories(s.site() + "news/2004");
    s.doc.settings.siteFolder = s.siteDir.path();
    PageHeaderList* index = s.addPage("index.html");
    s.setBackground(*index, "tile.gif");
    s.addPicture(*index, kExportJPEG, true)->bBoxW = 10;
    PageHeaderList* news = s.addPage("story.html", "news\\2004");
    s.setBackground(*news, "paper.gif");
    s.addPicture(*news, kExportGIF, true)->bBoxW = 10;
    MediaBox* media = s.addMedia(*news, "talk.pdf");
    media->mediaType = kMediaDownload;
    media->bBoxW = media->bBoxH = 20;
    for (PageHeaderList* page : {index, news})
        for (PageObjectBase* box : page->objects)
            box->bBoxL = box->bBoxT = 120;

    PreferencesClass prefs;
    prefs.cssWriteMode = 2; // the pages link the style sheet too
    NullPictureRenderer renderer;
    RecordingMessenger ui;
    SiteBuildHooks hooks;
    hooks.askAboutImports = false;
    const SiteBuildResult built =
        buildSite(s.doc, prefs, "", s.resourcesMode, renderer, noProgress(), ui, hooks);
    ASSERT_EQ(built.outcome, BuildOutcome::Built);
    ASSERT_EQ(built.report.pagesWritten, 2);

    s.doc.upload.server = server.host() + ":" + std::to_string(server.port());
    s.doc.upload.directory = "/www";
    s.doc.upload.login = server.user();
    s.doc.upload.password = server.password();
    RecordingProgress progress;
    FtpConnectionOptions options;
    options.connectTimeoutSeconds = options.idleTimeoutSeconds = 10;
    const UploadReport report = uploadSite(s.doc, s.site(), s.resourcesMode, options, progress, ui);
    ASSERT_EQ(report.outcome, UploadOutcome::Uploaded) << report.message;

    int checked = 0;
    for (const char* page : {"index.html", "news/2004/story.html"}) {
        const std::string remotePage = server.rootFile(std::string("www/") + page);
        ASSERT_TRUE(fs::exists(remotePage)) << page;
        const fs::path folder = fs::path(remotePage).parent_path();
        for (const std::string& ref : references(readFile(remotePage))) {
            if (ref == "BVStyles.css" || ref.find("/BVStyles.css") != std::string::npos)
                continue; // the style sheet is not part of the record, so not sent
            const fs::path local = fs::path(s.site() + page).parent_path() / ref;
            ASSERT_TRUE(fs::exists(local)) << page << " -> " << ref;
            const fs::path remote = folder / ref;
            EXPECT_TRUE(fs::exists(remote)) << page << " -> " << ref;
            EXPECT_EQ(readFile(remote.string()), readFile(local.string())) << page << " -> " << ref;
            ++checked;
        }
    }
    // Two backgrounds, two pictures, the media file; "../../paper.gif" from the story.
    EXPECT_EQ(checked, 5);
    EXPECT_TRUE(fs::exists(server.rootFile("www/paper.gif")));
}

INSTANTIATE_TEST_SUITE_P(ResourcesModes, BuiltSiteUpload, testing::Values(0, 1));

} // namespace
