// Which files named by a document the build copies into the site: pictures and media
// anywhere on the disk, but never a file in the user's private folders, never a file
// that only claims to be a picture, never a device or a pipe.
#include "builder/files/CopiedFileRule.h"
#include "builder/files/ProducedFiles.h"
#include "builder/files/SiteInfoFile.h"

#include "builder_fixtures.h"
#include "test_support.h"

#include <QImage>
#include <gtest/gtest.h>

#include <filesystem>
#include <sys/stat.h>

namespace fs = std::filesystem;
using namespace brevora;
using namespace brevora::test;

namespace {

void savePicture(const std::string& path)
{
    fs::create_directories(fs::path(path).parent_path());
    QImage image(16, 12, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    ASSERT_TRUE(image.save(QString::fromStdString(path))); // in the format its name says
}

void saveText(const std::string& path, const std::string& text)
{
    fs::create_directories(fs::path(path).parent_path());
    writeFile(path, text);
}

// A home folder of the test's own, and a folder elsewhere on the disk.
class CopiedFiles : public ::testing::Test {
protected:
    TempDir home;
    TempDir elsewhere;
    EnvVar homeVariable{"HOME", home.path()};
    EnvVar configVariable{"XDG_CONFIG_HOME", elsewhere.file("config")};
    EnvVar dataVariable{"XDG_DATA_HOME", std::nullopt};
    EnvVar cacheVariable{"XDG_CACHE_HOME", std::nullopt};
    EnvVar stateVariable{"XDG_STATE_HOME", std::nullopt};
};

} // namespace

TEST_F(CopiedFiles, RuleDecidesByFolderKindAndContent)
{
    const std::string privateKey = home.file(".ssh/id_ed25519");
    saveText(privateKey, "-----BEGIN OPENSSH PRIVATE KEY-----\nb3BlbnNzaC1rZXktdjEA\n");
    savePicture(home.file(".ssh/face.png"));
    savePicture(home.file("Pictures/boat.jpg"));
    saveText(home.file(".bash_history"), "ls\n");
    savePicture(elsewhere.file("pictures/photo.jpg"));
    saveText(elsewhere.file("pictures/disguised.jpg"), "not a picture at all");
    saveText(elsewhere.file("media/notes.txt"), "a download");
    saveText(elsewhere.file("config/Brevora/Brevora.conf"), "[General]\n");
    fs::create_symlink(home.file(".ssh/face.png"), elsewhere.file("pictures/innocent.png"));
    ASSERT_EQ(::mkfifo(elsewhere.file("media/pipe.png").c_str(), 0600), 0);
    fs::create_directories(elsewhere.file("media/folder.png"));

    const std::string privateFolder = "it lies in a private folder";
    const std::string notPicture = "it is not a picture";
    const std::string notRegular = "it is not a regular file";
    struct Case {
        std::string path;
        CopiedFileKind kind;
        std::optional<std::string> refusal;
    };
    const Case cases[] = {
        {elsewhere.file("pictures/photo.jpg"), CopiedFileKind::Picture, std::nullopt},
        {home.file("Pictures/boat.jpg"), CopiedFileKind::Picture, std::nullopt},
        {privateKey, CopiedFileKind::Picture, privateFolder},
        {privateKey, CopiedFileKind::Media, privateFolder},
        {home.file(".ssh/face.png"), CopiedFileKind::Picture, privateFolder},
        {home.file(".bash_history"), CopiedFileKind::Media, privateFolder},
        {elsewhere.file("pictures/innocent.png"), CopiedFileKind::Picture, privateFolder},
        {elsewhere.file("config/Brevora/Brevora.conf"), CopiedFileKind::Media, privateFolder},
        {elsewhere.file("pictures/disguised.jpg"), CopiedFileKind::Picture, notPicture},
        {elsewhere.file("media/notes.txt"), CopiedFileKind::Picture, notPicture},
        {elsewhere.file("media/notes.txt"), CopiedFileKind::Media, std::nullopt},
        {elsewhere.file("pictures/disguised.jpg"), CopiedFileKind::Media, std::nullopt},
        {elsewhere.file("media/pipe.png"), CopiedFileKind::Media, notRegular},
        {elsewhere.file("media/folder.png"), CopiedFileKind::Picture, notRegular},
        {elsewhere.file("media/gone.png"), CopiedFileKind::Picture, std::nullopt}, // the import checks report it
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path + (c.kind == CopiedFileKind::Picture ? " as picture" : " as media"));
        EXPECT_EQ(copyRefusal(c.path, c.kind), c.refusal);
    }
}

TEST_F(CopiedFiles, BuildLeavesRefusedFilesOutOfTheSiteTheRecordAndThePage)
{
    const std::string privateKey = home.file(".ssh/id_ed25519");
    saveText(privateKey, "-----BEGIN OPENSSH PRIVATE KEY-----\n");
    const std::string disguised = elsewhere.file("photo.jpg");
    saveText(disguised, "not a picture at all");
    const std::string real = elsewhere.file("pictures/real.jpg");
    savePicture(real);
    const std::string secretSettings = home.file(".config/other/settings.conf");
    saveText(secretSettings, "token=1234");

    Document doc;
    PageHeaderList* page = addTestPage(doc, 1, "index.html");
    page->title = "Home";
    page->bgImage = secretSettings;
    auto* html = addBox<HtmlTextBox>(*page, 70, 0, 0, 200, 100);
    html->html = "<html><body><img src=\"file://" + privateKey + "\"><img src=\"" + disguised
        + "\"><img src=\"file://" + real + "\"></body></html>";
    auto* media = addBox<MediaBox>(*page, 71, 0, 120, 200, 20);
    media->mediaType = kMediaDownload;
    media->mediaFile = privateKey;

    TestBuild build;
    const BuildReport report = build.run(doc);

    std::set<std::string> written;
    for (const auto& entry : fs::directory_iterator(build.site.path()))
        written.insert(entry.path().filename().string());
    EXPECT_EQ(written, (std::set<std::string>{"index.html", "real.jpg", "_siteinfo"}));
    EXPECT_EQ(build.page("real.jpg"), readFile(real));
    const auto record = SiteInfoFile::readRecord(build.site.file("_siteinfo"));
    ASSERT_TRUE(record);
    EXPECT_EQ(record->paths, (std::vector<std::string>{"index.html", "real.jpg"}));
    // The page names neither the private files nor where they are.
    const std::string built = build.page("index.html");
    EXPECT_EQ(built.find(home.path()), std::string::npos) << built;
    EXPECT_EQ(built.find(disguised), std::string::npos) << built;
    EXPECT_NE(built.find("<img src=\"real.jpg\">"), std::string::npos) << built;

    EXPECT_EQ(report.leftOut, (std::vector<std::string>{
        secretSettings + ", named by the background of page 1 (\"Home\"), was not copied: it lies in a private folder.",
        privateKey + ", named by the HTML box at 0, 0 on page 1 (\"Home\"), was not copied: it lies in a private folder.",
        disguised + ", named by the HTML box at 0, 0 on page 1 (\"Home\"), was not copied: it is not a picture.",
        privateKey + ", named by the media box at 0, 120 on page 1 (\"Home\"), was not copied: it lies in a private folder.",
    }));
}

TEST_F(CopiedFiles, AFileThatChangesIsJudgedAgain)
{
    const std::string path = elsewhere.file("changing.png");
    savePicture(path);
    EXPECT_EQ(copyRefusal(path, CopiedFileKind::Picture), std::nullopt);
    saveText(path, "now a text file, no longer a picture");
    EXPECT_EQ(copyRefusal(path, CopiedFileKind::Picture), "it is not a picture");
    savePicture(path);
    EXPECT_EQ(copyRefusal(path, CopiedFileKind::Picture), std::nullopt);
}
