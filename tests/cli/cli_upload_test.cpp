// brevora-cli upload, run as a program against the local FTP server.
#include "ftp_server.h"
#include "ssh_server.h"
#include "model/PageObjects.h"
#include "builder/files/SiteInfoFile.h"
#include "builder/notation/GeneratedNames.h"
#include "storage/DocumentFile.h"
#include "cli_runner.h"
#include "test_support.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QProcessEnvironment>

#include <gtest/gtest.h>

#include <filesystem>
#include <set>

namespace fs = std::filesystem;
using namespace brevora;
using namespace brevora::test;

namespace {

class CliUpload : public ::testing::Test {
protected:
    TempDir home; // configuration, cache, data (an empty password store) of the runs
    TempDir work; // the document, its site and a picture
    std::string document = work.file("site.bvd");
    std::string site = work.file("site");
    std::string picture = work.file("photo.gif");

    void SetUp() override
    {
        QDir().mkpath(QString::fromStdString(site));
        writeFile(picture, std::string("GIF89a\r\n\0binary", 16));
    }

    CliRun cli(QStringList args, const std::string& input = {})
    {
        args.prepend("upload");
        return runCli(args,
                      {{"XDG_CONFIG_HOME", QString::fromStdString(home.file("config"))},
                       {"XDG_CACHE_HOME", QString::fromStdString(home.file("cache"))},
                       {"XDG_DATA_HOME", QString::fromStdString(home.file("data"))},
                       {"HOME", QString::fromStdString(home.path())},
                       {"BREVORA_PASSWORD_STORE", "file"}},
                      input);
    }

    // Two pages in the site folder, the second with a picture copied as it is; the first
    // with an HTML box of the given markup, when there is one.
    void save(const UploadSettings& upload, const std::string& html = {})
    {
        Document doc;
        doc.settings.siteFolder = site;
        doc.upload = upload;
        for (int n = 1; n <= 2; ++n) {
            auto page = std::make_unique<PageHeaderList>();
            page->pageID = 1000 + n;
            page->pageNumber = n;
            page->fileName = "page" + std::to_string(n) + ".html";
            page->path = "[site]";
            PageHeaderList* p = doc.pages.append(std::move(page));
            if (n == 1) {
                // Graphic text published as a GIF: rendered by the build, sent by its name.
                auto text = std::make_unique<GraphicTextBox>();
                text->objID = 20;
                text->bBoxL = text->bBoxT = 110;
                text->bBoxW = 120;
                text->bBoxH = 30;
                text->fontName = "Arial";
                text->text = "Welcome";
                text->expformat = kExportGIF;
                p->objects.append(std::move(text));
                if (!html.empty()) {
                    auto box = std::make_unique<HtmlTextBox>();
                    box->objID = 40;
                    box->bBoxL = box->bBoxT = 200;
                    box->bBoxW = box->bBoxH = 100;
                    box->html = html;
                    p->objects.append(std::move(box));
                }
            }
            if (n == 2) {
                auto pic = std::make_unique<PictureBox>();
                pic->objID = 30;
                pic->file = picture;
                pic->passThrough = true;
                pic->bBoxW = pic->bBoxH = 10;
                p->objects.append(std::move(pic));
            }
        }
        DocumentFile file;
        ASSERT_TRUE(file.save(document, doc, ""));
    }

    static UploadSettings ftp(const FtpTestServer& server, const std::string& directory)
    {
        UploadSettings u;
        u.server = server.host() + ":" + std::to_string(server.port());
        u.directory = directory;
        u.login = server.user();
        return u;
    }
};

} // namespace

TEST_F(CliUpload, BuildsAndUploadsWithThePasswordFromStandardInput)
{
    FtpTestServer server;
    ASSERT_TRUE(server.running()) << server.error();
    fs::create_directories(server.rootFile("www"));
    save(ftp(server, "/www"));
    // An earlier upload's record lists a page the document no longer has.
    writeFile(server.rootFile("www/old.html"), "old");
    writeFile(server.rootFile("www/_r-siteinfo"), SiteInfoFile::encode({{1, "old.html"}}, "/elsewhere/"));

    const CliRun run = cli({QString::fromStdString(document), "--password-stdin"}, server.password() + "\n");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    // "txt" + (page number + 1) x (box ID + 1): page 1, box 20.
    for (const char* name : {"page1.html", "page2.html", "photo.gif", "txt42.gif"})
        EXPECT_EQ(readFile(server.rootFile(std::string("www/") + name)), readFile(site + "/" + name)) << name;
    EXPECT_EQ(readFile(server.rootFile("www/_r-siteinfo")), readFile(site + "/_siteinfo"));
    EXPECT_FALSE(fs::exists(server.rootFile("www/old.html")));
    EXPECT_NE(run.out.find("Deleted 1 file that the site no longer has"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("Built 2 pages"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("Uploaded 2 pages and 3 other files to ftp://" + server.host()), std::string::npos)
        << run.out;
    EXPECT_NE(run.err.find("Connecting to Server..."), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("Uploading Page: page2.html"), std::string::npos) << run.err;
    EXPECT_EQ((run.out + run.err).find(server.password()), std::string::npos);
}

TEST_F(CliUpload, FailuresExitWithTheMessage)
{
    FtpTestServer server;
    ASSERT_TRUE(server.running()) << server.error();
    save(ftp(server, ""));

    CliRun run = cli({QString::fromStdString(document), "--password-stdin"}, "wrong-pw\n");
    EXPECT_EQ(run.exitCode, 1);
    const std::string message = "FTP Upload: Could not connect to FTP server. User name or password may be wrong. "
                                "The FTP server returned the following error: 530";
    EXPECT_NE(run.err.find(message), std::string::npos) << run.err;
    EXPECT_EQ(run.err.find("wrong-pw"), std::string::npos);
    EXPECT_FALSE(fs::exists(server.rootFile("page1.html")));

    // No password stored and none given: nothing is built or sent.
    fs::remove(site + "/page1.html");
    run = cli({QString::fromStdString(document)});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.err.find("--password-stdin"), std::string::npos) << run.err;
    EXPECT_FALSE(fs::exists(site + "/page1.html"));

    // The password is never an argument.
    EXPECT_EQ(cli({QString::fromStdString(document), "--password", "x"}).exitCode, 2);
    EXPECT_EQ(cli({QString::fromStdString(document), "--password=x"}).exitCode, 2);
    EXPECT_EQ(cli({"--ca-file"}).exitCode, 2);
}

TEST_F(CliUpload, FtpsWithCaFileAndLocalFolderMode)
{
    TempDir certDir;
    const TestCertificate cert = makeTestCertificate(certDir.path());
    ASSERT_TRUE(cert.error.empty()) << cert.error;
    FtpServerOptions options;
    options.certificate = cert.pem;
    FtpTestServer server(options);
    ASSERT_TRUE(server.running()) << server.error();
    save(ftp(server, ""));
    const QString doc = QString::fromStdString(document);
    const std::string input = server.password() + "\n";

    CliRun run = cli({doc, "--password-stdin", "--ftps"}, input);
    EXPECT_EQ(run.exitCode, 1); // the self-signed certificate is not trusted
    EXPECT_NE(run.err.find("certificate"), std::string::npos) << run.err;
    EXPECT_FALSE(fs::exists(server.rootFile("page1.html")));
    run = cli({doc, "--password-stdin", "--ftps", "--ca-file", QString::fromStdString(cert.certificate)}, input);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(readFile(server.rootFile("page2.html")), readFile(site + "/page2.html"));

    // Upload mode 1: the same files into a folder; no password needed.
    UploadSettings folder;
    folder.mode = kUploadLocalFolder;
    folder.localFolder = work.file("www");
    fs::create_directories(folder.localFolder);
    save(folder);
    run = cli({doc});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(readFile(folder.localFolder + "/photo.gif"), readFile(picture));
    EXPECT_EQ(readFile(folder.localFolder + "/_r-siteinfo"), readFile(site + "/_siteinfo"));
}

TEST_F(CliUpload, FilesTheBuildLeavesOutAreNeitherSentNorAcceptedWithStrict)
{
    // A document from someone else names a private key and a text file posing as a
    // photo; a real picture outside the document's folder is published as ever.
    const std::string key = home.file(".ssh/id_ed25519");
    fs::create_directories(home.file(".ssh"));
    writeFile(key, "-----BEGIN OPENSSH PRIVATE KEY-----\n");
    const std::string disguised = work.file("photo.jpg");
    writeFile(disguised, "name=value\n");
    TempDir elsewhere;
    const std::string real = elsewhere.file("real.jpg");
    QImage picture(8, 8, QImage::Format_RGB32);
    picture.fill(Qt::red);
    ASSERT_TRUE(picture.save(QString::fromStdString(real)));
    UploadSettings folder;
    folder.mode = kUploadLocalFolder;
    folder.localFolder = work.file("www");
    fs::create_directories(folder.localFolder);
    save(folder, "<html><body><img src=\"file://" + key + "\"><img src=\"" + disguised + "\"><img src=\"" + real
                     + "\"></body></html>");
    const QString doc = QString::fromStdString(document);
    const std::string keyLine = key + ", named by the HTML box at 100, 100 on page 1, was not copied: it lies in a private folder.";
    const std::string disguisedLine = disguised + ", named by the HTML box at 100, 100 on page 1, was not copied: it is not a picture.";

    CliRun run = cli({doc, "--strict"});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.err.find("error: " + keyLine), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("error: " + disguisedLine), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("the pages name files the build does not copy; nothing was built"), std::string::npos);
    EXPECT_FALSE(fs::exists(folder.localFolder + "/page1.html"));

    run = cli({doc});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_NE(run.err.find("warning: " + keyLine), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("warning: " + disguisedLine), std::string::npos) << run.err;
    std::set<std::string> sent;
    for (const auto& entry : fs::directory_iterator(folder.localFolder))
        sent.insert(entry.path().filename().string());
    EXPECT_EQ(sent, (std::set<std::string>{"page1.html", "page2.html", "photo.gif", "real.jpg",
                                           textPictureName(1, 20, kExportGIF), "_r-siteinfo"}));
    EXPECT_EQ(readFile(folder.localFolder + "/real.jpg"), readFile(real));
}

TEST_F(CliUpload, SftpRefusesAnUnknownHostUnlessAskedToTrustIt)
{
    if (const auto why = SshTestServer::unavailable())
        GTEST_SKIP() << why.value();
    SshTestServer server;
    ASSERT_TRUE(server.running()) << server.error();
    fs::create_directories(server.rootFile("www"));
    UploadSettings sftp;
    sftp.server = server.host();
    sftp.directory = "www";
    sftp.login = server.user();
    save(sftp);
    const QString doc = QString::fromStdString(document);
    const QStringList ssh{doc, "--sftp", "--port", QString::number(server.port())};
    const std::string knownHosts = home.file(".ssh/known_hosts");
    const std::string input = server.password() + "\n";

    // Unknown host: refused, with the fingerprint and the way to trust it; nothing sent.
    CliRun run = cli(ssh + QStringList{"--password-stdin"}, input);
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.err.find(server.hostKeyFingerprint()), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("--accept-new-host-key"), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("FTP Upload: Could not connect to FTP server."), std::string::npos) << run.err;
    EXPECT_FALSE(fs::exists(knownHosts));
    EXPECT_FALSE(fs::exists(server.rootFile("www/page1.html")));

    // Trusted on request: the key is added and the site sent.
    run = cli(ssh + QStringList{"--password-stdin", "--accept-new-host-key"}, input);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(readFile(knownHosts), server.knownHostsLine());
    for (const char* name : {"page1.html", "page2.html", "photo.gif", "txt42.gif"})
        EXPECT_EQ(readFile(server.rootFile(std::string("www/") + name)), readFile(site + "/" + name)) << name;
    EXPECT_EQ(readFile(server.rootFile("www/_r-siteinfo")), readFile(site + "/_siteinfo"));
    EXPECT_NE(run.out.find("to sftp://" + server.host() + ":" + std::to_string(server.port()) + "/~/www"),
              std::string::npos) << run.out;
    EXPECT_EQ((run.out + run.err).find(server.password()), std::string::npos);

    // By key, the host now known: no password, no flag needed.
    fs::remove(server.rootFile("www/page1.html"));
    run = cli(ssh + QStringList{"--key", QString::fromStdString(server.clientKey())});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_TRUE(fs::exists(server.rootFile("www/page1.html")));

    // A key the server does not know, and a changed host key: refused even with the flag.
    run = cli(ssh + QStringList{"--key", QString::fromStdString(server.strangerKey())});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.err.find("refused the login"), std::string::npos) << run.err;
    writeFile(knownHosts, server.otherKnownHostsLine());
    run = cli(ssh + QStringList{"--password-stdin", "--accept-new-host-key"}, input);
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.err.find("host key has changed"), std::string::npos) << run.err;
    EXPECT_EQ(readFile(knownHosts), server.otherKnownHostsLine());

    // SFTP options need SFTP; FTP options do not go with it.
    EXPECT_EQ(cli({doc, "--port", "70000", "--sftp"}).exitCode, 2);
    EXPECT_EQ(cli({doc, "--sftp", "--ftps"}).exitCode, 2);
    EXPECT_EQ(cli({doc, "--key"}).exitCode, 2);
}

namespace {

std::string gitIn(const std::string& repo, const QStringList& args)
{
    return runTool("git", QStringList{"-C", QString::fromStdString(repo)} + args).value_or("(git failed)");
}

} // namespace

TEST_F(CliUpload, GitPublishesACommitAndKeepsTheRepositoryInTheDocument)
{
    const std::string bare = work.file("pages.git");
    ASSERT_TRUE(runTool("git", {"init", "-q", "--bare", QString::fromStdString(bare)}));
    save(UploadSettings{});
    const QString doc = QString::fromStdString(document);

    // --branch and --folder belong to --git; a token never comes from the command line.
    EXPECT_EQ(cli({doc, "--branch", "pages"}).exitCode, 2);
    EXPECT_EQ(cli({doc, "--git", "file://" + QString::fromStdString(bare), "--sftp"}).exitCode, 2);

    CliRun run = cli({doc, "--git", "file://" + QString::fromStdString(bare), "--branch", "pages", "--folder", "docs",
                      "--save"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_NE(run.out.find("to file://" + bare + " (branch pages, folder docs)"), std::string::npos) << run.out;
    EXPECT_EQ(gitIn(bare, {"log", "--format=%s", "pages"}), "Publish 2 pages from site.bvd\n");
    EXPECT_EQ(gitIn(bare, {"cat-file", "blob", "pages:docs/photo.gif"}), readFile(picture));
    EXPECT_EQ(gitIn(bare, {"ls-tree", "--name-only", "pages"}), "docs\n"); // no .nojekyll below a folder

    // The document kept the repository: the next upload needs no --git, and with
    // nothing changed it makes no commit.
    DocumentFile file;
    Document back;
    ASSERT_TRUE(file.open(document, back));
    EXPECT_EQ(back.upload.mode, kUploadGit);
    EXPECT_EQ(back.upload.git.branch, "pages");
    run = cli({doc});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(gitIn(bare, {"rev-list", "--count", "pages"}), "1\n");
}
