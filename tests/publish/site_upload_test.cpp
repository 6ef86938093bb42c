// Uploads against a real FTP server on 127.0.0.1 (active data connections unless a
// test says otherwise) and into local folders.
#include "publish/SiteUpload.h"

#include "publish/FolderUploadTarget.h"
#include "publish/UploadConnectionSettings.h"
#include "ftp_server.h"
#include "recording_messenger.h"
#include "upload_fixtures.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>

namespace fs = std::filesystem;
using namespace brevora;
using namespace brevora::test;

namespace {

// Connection options with ten-second connect and idle timeouts, so a test against a local server
// that stops answering fails within seconds; every other field keeps its default-constructed
// value.
FtpConnectionOptions quick()
{
    FtpConnectionOptions options;
    options.connectTimeoutSeconds = 10;
    options.idleTimeoutSeconds = 10;
    return options;
}

// Runs uploadSite on the fixture's document, site folder and resources mode. The password hook
// always answers with no stored password, so only the document's own password counts, and no
// settings dialog hook is set here.
UploadReport upload(UploadSite& s, RecordingMessenger& ui, RecordingProgress& progress,
                    const FtpConnectionOptions& options = quick())
{
    UploadHooks hooks;
    hooks.lookupPassword = [](const std::string&, const std::string&) { return std::nullopt; };
    return uploadSite(s.doc, s.site(), s.resourcesMode, options, progress, ui, hooks);
}

// Parameterized over the resources mode (values 0 and 1, see the instantiation below). FullSite
// takes the value as its resourcesMode, and only when it equals kResourcesFolder are the Resources
// folders checked.
class FirstUpload : public testing::TestWithParam<int> {};

TEST_P(FirstUpload, SendsEveryPageBoxFileAndTheRecordLast)
{
    FtpTestServer server;
    ASSERT_TRUE(server.running()) << server.error();
    // The target folder exists before the upload; the document then names it "/www/" with a
    // trailing slash, which is what the STOR/MKD check at the end of this test relies on.
    fs::create_directories(server.rootFile("www"));
    FullSite s(GetParam());
    s.build();
    useServer(s, server, "/www/");
    RecordingMessenger ui;
    RecordingProgress progress;

    const UploadReport report = upload(s, ui, progress);
    ASSERT_EQ(report.outcome, UploadOutcome::Uploaded) << report.message;
    EXPECT_TRUE(ui.messages.empty());
    // FullSite has index, news and about plus a master page, and the count of 3 leaves the master
    // out.
    EXPECT_EQ(report.pagesSent, 3);
    EXPECT_TRUE(report.deleted.empty());

    // Every produced file is on the server, at the place it has in the site folder,
    // byte for byte; media files come from where the box takes them.
    std::set<std::string> expected;
    // expectedUpload maps each produced path, plus "_r-siteinfo", to its local source. Comparing
    // the key set with filesBelow afterwards proves no extra file reached the server.
    for (const auto& [path, local] : expectedUpload(s)) {
        expected.insert(path);
        EXPECT_EQ(readFile(server.rootFile("www/" + path)), readFile(local)) << path;
    }
    EXPECT_EQ(filesBelow(server.rootFile("www")), expected);
    // Page backgrounds lie in the site folder itself, also for pages in folders.
    EXPECT_TRUE(fs::exists(server.rootFile("www/paper.jpg")));
    EXPECT_FALSE(fs::exists(server.rootFile("www/news/paper.jpg")));
    if (s.resourcesMode == kResourcesFolder) {
        EXPECT_TRUE(fs::exists(server.rootFile("www/news/Resources/" + renderedPictureName(2, s.newsPicture->objID, kExportJPEG))));
        EXPECT_TRUE(fs::is_directory(server.rootFile("www/Resources")));
    }
    // The record is stored as "_r-siteinfo" with the bytes of the local "_siteinfo" and is the
    // last file sent. It is only uploaded under the other name, so the site folder gets no
    // "_r-siteinfo".
    EXPECT_EQ(readFile(server.rootFile("www/_r-siteinfo")), readFile(s.site() + "_siteinfo"));
    EXPECT_EQ(report.sent.back(), "_r-siteinfo");
    EXPECT_FALSE(fs::exists(s.site() + "_r-siteinfo")); // no local copy is left behind

    // A successful upload clears the changed flag that build() set on every non-master page.
    for (const PageHeaderList* p : s.doc.pages)
        EXPECT_FALSE(p->changed) << p->fileName;

    // Status texts; the password shows nowhere; data connections were active.
    EXPECT_EQ(progress.upper.at(0), "Connecting to Server...");
    EXPECT_TRUE(progress.said("Uploading Page: page.html"));
    EXPECT_EQ(progress.maximum, 8);
    // 7 = 1 step for the master page + 2 steps for each of the 3 pages sent.
    EXPECT_EQ(progress.steps, 7); // once for the master page, twice for every page sent
    EXPECT_TRUE(progress.finished);
    // The PASS command reaches the progress log only with asterisks, and the real password occurs
    // in no upper or lower line.
    EXPECT_TRUE(progress.said("PASS ********"));
    EXPECT_FALSE(progress.said(server.password()));
    EXPECT_TRUE(progress.said("EPRT") || progress.said("PORT "));
    EXPECT_FALSE(progress.said("EPSV") || progress.said("PASV"));
    // Binary transfer type matters because binaryContent writes CR, LF and NUL bytes that a
    // text-mode transfer would alter, which the byte-for-byte comparison above would catch.
    EXPECT_TRUE(progress.said("TYPE I"));
    // Paths are sent with single slashes although the directory ends in one.
    for (const auto& line : progress.lower)
        if (line.rfind("STOR ", 0) == 0 || line.rfind("MKD ", 0) == 0)
            EXPECT_EQ(line.find("//"), std::string::npos) << line;
}

INSTANTIATE_TEST_SUITE_P(ResourcesModes, FirstUpload, testing::Values(0, 1));

// The first upload clears every flag. Then only news is flagged and no new build runs, so the
// second upload sends only that page's files and the record.
TEST(SiteUpload, OnlyChangedPagesAreSentAgain)
{
    FtpTestServer server;
    ASSERT_TRUE(server.running()) << server.error();
    FullSite s(0);
    s.build();
    useServer(s, server, "");
    RecordingMessenger ui;
    RecordingProgress progress;
    ASSERT_EQ(upload(s, ui, progress).outcome, UploadOutcome::Uploaded);

    s.news->changed = true;
    const UploadReport again = upload(s, ui, progress);
    ASSERT_EQ(again.outcome, UploadOutcome::Uploaded) << again.message;
    // Compared as a vector, so order counts: the page, its background in the site root, the
    // rendered picture under "news/", the text-box picture in the site root, and the record last.
    const std::vector<std::string> sent{"news/page.html", "paper.jpg",
                                        "news/" + renderedPictureName(2, s.newsPicture->objID, kExportJPEG),
                                        textPictureName(2, s.newsPicture->objID + 1, kExportJPEG), "_r-siteinfo"};
    EXPECT_EQ(again.sent, sent);
}

// Runs in resources mode 1 with the directory given as "site", with no slashes at all.
TEST(SiteUpload, RemovedPageIsDeletedFromTheServerOnTheNextUpload)
{
    FtpTestServer server;
    ASSERT_TRUE(server.running()) << server.error();
    fs::create_directories(server.rootFile("site"));
    FullSite s(1);
    s.build();
    useServer(s, server, "site");
    RecordingMessenger ui;
    RecordingProgress progress;
    ASSERT_EQ(upload(s, ui, progress).outcome, UploadOutcome::Uploaded);
    const std::set<std::string> before = filesBelow(server.rootFile("site"));

    const std::string picture = "news/Resources/" + renderedPictureName(2, s.newsPicture->objID, kExportJPEG);
    const std::string text = textPictureName(2, s.newsPicture->objID + 1, kExportJPEG);
    // After news is removed, about takes page number 2. A new build rewrites the local "_siteinfo"
    // without the news files, and the upload deletes what the server's older record lists but the
    // new one lacks.
    s.removePage(s.news);
    s.about->pageNumber = 2;
    s.build();
    const UploadReport report = upload(s, ui, progress);
    ASSERT_EQ(report.outcome, UploadOutcome::Uploaded) << report.message;

    // Exactly the files of the removed page go, its background (used by no other page)
    // with them.
    const std::set<std::string> gone{"news/page.html", "paper.jpg", picture, text};
    // Compared as sets because deletion order is not asserted. paper.jpg goes because index uses
    // tile.gif and about has no background.
    EXPECT_EQ(std::set<std::string>(report.deleted.begin(), report.deleted.end()), gone);
    std::set<std::string> after = before;
    for (const auto& g : gone)
        after.erase(g);
    EXPECT_EQ(filesBelow(server.rootFile("site")), after);
    EXPECT_EQ(readFile(server.rootFile("site/_r-siteinfo")), readFile(s.site() + "_siteinfo"));
}

TEST(SiteUpload, WrongPasswordGivesTheConnectMessage)
{
    FtpTestServer server;
    ASSERT_TRUE(server.running()) << server.error();
    FullSite s(0);
    s.build();
    useServer(s, server, "");
    // Any password other than server.password() makes the server refuse the login.
    s.doc.upload.password = "not-the-Password";
    RecordingMessenger ui;
    RecordingProgress progress;

    const UploadReport report = upload(s, ui, progress);
    EXPECT_EQ(report.outcome, UploadOutcome::ConnectFailed);
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].caption, "FTP Upload");
    EXPECT_EQ(ui.messages[0].icon, MessageIcon::Error);
    const std::string& text = ui.messages[0].text;
    // The message is kConnectText followed directly by the server's reply, whose first three
    // characters are the 530 code.
    ASSERT_EQ(text.rfind(kConnectText, 0), 0u) << text;
    EXPECT_EQ(text.substr(kConnectText.size(), 3), "530") << text; // the server's reply
    EXPECT_EQ(text.find("not-the-Password"), std::string::npos);
    EXPECT_FALSE(progress.said("not-the-Password"));
    EXPECT_TRUE(filesBelow(server.root()).empty());
    // No connection means no page was sent, so the flags that build() set stay set.
    EXPECT_TRUE(s.index->changed);
    EXPECT_TRUE(progress.finished);
}

TEST(SiteUpload, DroppedConnectionDuringAPageKeepsTheOldRecord)
{
    FtpServerOptions options;
    // The server is set to drop at 8192 bytes. That is far below the 200000 bytes build() writes
    // for big.html and above the 300 bytes of index.html, so index.html gets through and big.html
    // does not.
    options.dropAfter = 8192;
    FtpTestServer server(options);
    ASSERT_TRUE(server.running()) << server.error();
    UploadSite s;
    PageHeaderList* small = s.addPage("index.html");
    PageHeaderList* big = s.addPage("big.html");
    PageHeaderList* after = s.addPage("after.html");
    s.build();
    // The record of an earlier upload, naming a file this site no longer produces.
    UploadSite earlier;
    earlier.addPage("old.html");
    // A record from another site whose only produced file is old.html. It is encoded with layout 0
    // and "/old/" as the site path, and it stands on the server next to a real old.html.
    const std::string oldRecord = SiteInfoFile::encode(producedFiles(earlier.doc.pages, 0), "/old/");
    writeFile(server.rootFile("_r-siteinfo"), oldRecord);
    writeFile(server.rootFile("old.html"), "old");
    useServer(s, server, "/");
    RecordingMessenger ui;
    RecordingProgress progress;

    const UploadReport report = upload(s, ui, progress);
    EXPECT_EQ(report.outcome, UploadOutcome::TransferFailed);
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].caption, "FTP Upload");
    const std::string& text = ui.messages[0].text;
    ASSERT_EQ(text.rfind(kTransferText, 0), 0u) << text;
    EXPECT_GT(text.size(), kTransferText.size()); // followed by what went wrong

    // Because the record is sent last, the failed upload leaves the old record in place. The
    // missing old.html shows that stale files were deleted before any page went up.
    EXPECT_EQ(readFile(server.rootFile("_r-siteinfo")), oldRecord);
    EXPECT_FALSE(fs::exists(server.rootFile("old.html"))); // the clean-up ran first
    EXPECT_EQ(readFile(server.rootFile("index.html")), readFile(s.site() + "index.html"));
    EXPECT_FALSE(fs::exists(server.rootFile("after.html")));
    // Only the page that fully arrived loses its changed flag. The interrupted page and the one
    // after it stay flagged for the next upload.
    EXPECT_FALSE(small->changed);
    EXPECT_TRUE(big->changed);
    EXPECT_TRUE(after->changed);
    EXPECT_TRUE(progress.finished);
}

TEST(SiteUpload, HostileServerRecordDeletesNothingOutsideTheDirectory)
{
    FtpTestServer server;
    ASSERT_TRUE(server.running()) << server.error();
    // Files that the record's escaping entries could reach, both outside /www and inside it under
    // "etc" or "C:". Every one must still read "keep" afterwards.
    const std::vector<std::string> outside{"x", "etc/x", "www/etc/x", "www/C:/x", "y"};
    for (const auto& path : outside) {
        fs::create_directories(fs::path(server.rootFile(path)).parent_path());
        writeFile(server.rootFile(path), "keep");
    }
    writeFile(server.rootFile("www/stale.html"), "stale");
    // The record lists paths that lead out of /www, and one ordinary stale file.
    std::vector<ProducedFile> hostile;
    // Parent steps with either slash, absolute paths with either slash, drive-letter forms and a
    // mixed "a\..\..\y", and one plain stale name. Each is added as a ProducedFile with the same
    // first field, encoded with a Windows-style site path.
    for (const char* path : {"../x", "..\\x", "/etc/x", "\\etc\\x", "C:\\x", "C:x", "a\\..\\..\\y",
                             "stale.html"})
        hostile.push_back({1, path});
    writeFile(server.rootFile("www/_r-siteinfo"), SiteInfoFile::encode(hostile, "C:\\site\\"));

    UploadSite s;
    s.addPage("index.html");
    s.build();
    useServer(s, server, "/www");
    RecordingMessenger ui;
    RecordingProgress progress;
    const UploadReport report = upload(s, ui, progress);
    ASSERT_EQ(report.outcome, UploadOutcome::Uploaded) << report.message;
    // Only the ordinary stale entry is deleted, and every DELE command in the log names it.
    EXPECT_EQ(report.deleted, std::vector<std::string>{"stale.html"});
    for (const auto& path : outside)
        EXPECT_EQ(readFile(server.rootFile(path)), "keep") << path;
    EXPECT_FALSE(fs::exists(server.rootFile("www/stale.html")));
    for (const auto& line : progress.lower)
        if (line.rfind("DELE ", 0) == 0)
            EXPECT_NE(line.find("stale.html"), std::string::npos) << line;
}

TEST(SiteUpload, FtpsWithTheServerCertificateVerified)
{
    TempDir certDir;
    // A self-made certificate in a temporary folder; the server serves cert.pem, and
    // cert.certificate later serves as the CA file.
    const TestCertificate cert = makeTestCertificate(certDir.path());
    ASSERT_TRUE(cert.error.empty()) << cert.error;
    FtpServerOptions options;
    options.certificate = cert.pem;
    FtpTestServer server(options);
    ASSERT_TRUE(server.running()) << server.error();
    FullSite s(0);
    s.build();
    useServer(s, server, "");
    RecordingMessenger ui;

    // Not trusted: no connection, nothing sent.
    FtpConnectionOptions tls = quick();
    // Explicit TLS with no CA file: the server certificate is not verified, so the connection
    // fails before any file is written and the one message mentions "certificate".
    tls.explicitTls = true;
    RecordingProgress untrusted;
    EXPECT_EQ(upload(s, ui, untrusted, tls).outcome, UploadOutcome::ConnectFailed);
    EXPECT_TRUE(filesBelow(server.root()).empty());
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_NE(ui.messages[0].text.find("certificate"), std::string::npos) << ui.messages[0].text;

    // Trusted through the CA file: every file arrives.
    tls.caFile = cert.certificate;
    RecordingProgress progress;
    const UploadReport report = upload(s, ui, progress, tls);
    ASSERT_EQ(report.outcome, UploadOutcome::Uploaded) << report.message;
    EXPECT_EQ(readFile(server.rootFile("news/page.html")), readFile(s.site() + "news/page.html"));
    EXPECT_EQ(readFile(server.rootFile("_r-siteinfo")), readFile(s.site() + "_siteinfo"));
    EXPECT_TRUE(progress.said("AUTH TLS"));
    EXPECT_FALSE(progress.said(server.password()));
}

TEST(SiteUpload, PassiveModeOnRequest)
{
    FtpTestServer server;
    ASSERT_TRUE(server.running()) << server.error();
    FullSite s(0);
    s.build();
    useServer(s, server, "");
    RecordingMessenger ui;
    RecordingProgress progress;
    FtpConnectionOptions passive = quick();
    // Passive data connections are used only when asked for; the log must then show EPSV or PASV
    // and no EPRT or PORT.
    passive.passive = true;
    ASSERT_EQ(upload(s, ui, progress, passive).outcome, UploadOutcome::Uploaded);
    EXPECT_TRUE(progress.said("EPSV") || progress.said("PASV"));
    EXPECT_FALSE(progress.said("EPRT") || progress.said("PORT "));
    EXPECT_TRUE(fs::exists(server.rootFile("_r-siteinfo")));
}

// ---- settings before the upload

TEST(UploadSettingsCheck, IncompleteSettingsAskOrStop)
{
    // One row of settings and whether uploadSettingsIncomplete must report them as incomplete.
    struct Case {
        std::int32_t mode;
        std::string server, password, folder;
        bool incomplete;
    };
    // In FTP mode server and password are both required and the local folder does not matter. In
    // local-folder mode only the folder counts, and a server with a password does not make up for
    // a missing folder.
    const Case cases[] = {
        {kUploadFTP, "ftp.example.org", "pw", "", false},
        {kUploadFTP, "", "pw", "", true},
        {kUploadFTP, "ftp.example.org", "", "", true},
        {kUploadFTP, "ftp.example.org", "pw", "/srv/www", false},
        {kUploadLocalFolder, "", "", "/srv/www", false},
        {kUploadLocalFolder, "ftp.example.org", "pw", "", true},
    };
    for (const Case& c : cases) {
        UploadSettings settings;
        settings.mode = c.mode;
        settings.server = c.server;
        settings.password = c.password;
        settings.localFolder = c.folder;
        EXPECT_EQ(uploadSettingsIncomplete(settings), c.incomplete) << c.mode << " " << c.server;
    }

    // The dialog is shown; Cancel stops before anything is connected.
    UploadSite s;
    s.addPage("index.html");
    s.build();
    // The server is set but the password stays empty, so the settings are incomplete.
    s.doc.upload.server = "ftp.example.org";
    RecordingMessenger ui;
    RecordingProgress progress;
    int asked = 0;
    UploadHooks hooks;
    hooks.lookupPassword = [](const std::string&, const std::string&) { return std::nullopt; };
    // The dialog receives the document's settings; returning false cancels the upload before any
    // "Connecting" status, so progress.upper stays empty.
    hooks.editSettings = [&](UploadSettings& edited) {
        ++asked;
        EXPECT_EQ(edited.server, "ftp.example.org");
        return false;
    };
    EXPECT_EQ(uploadSite(s.doc, s.site(), 0, quick(), progress, ui, hooks).outcome, UploadOutcome::Cancelled);
    EXPECT_EQ(asked, 1);
    EXPECT_TRUE(progress.upper.empty());

    // Without a dialog the upload stops with a message.
    hooks.editSettings = nullptr;
    EXPECT_EQ(uploadSite(s.doc, s.site(), 0, quick(), progress, ui, hooks).outcome, UploadOutcome::Cancelled);
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text, "No FTP server or password is set for this document.");
}

TEST(UploadSettingsCheck, StoredPasswordIsUsedWhenTheDocumentHasNone)
{
    FtpTestServer server;
    ASSERT_TRUE(server.running()) << server.error();
    UploadSite s;
    s.addPage("index.html");
    s.build();
    useServer(s, server, "");
    // With no password in the document, the lookupPassword hook must provide one.
    s.doc.upload.password.clear();
    RecordingMessenger ui;
    RecordingProgress progress;
    UploadHooks hooks;
    std::string askedFor;
    // The hook gets the host and the login; the host is the document's whole server string,
    // including the ":port" that useServer appends.
    hooks.lookupPassword = [&](const std::string& host, const std::string& login) -> std::optional<std::string> {
        askedFor = login + "@" + host;
        return server.password();
    };
    const UploadReport report = uploadSite(s.doc, s.site(), 0, quick(), progress, ui, hooks);
    ASSERT_EQ(report.outcome, UploadOutcome::Uploaded) << report.message;
    EXPECT_EQ(askedFor, server.user() + "@" + s.doc.upload.server);
    EXPECT_TRUE(fs::exists(server.rootFile("index.html")));
}

TEST(UploadConnectionSettings, KeptPerServerInTheUserSettings)
{
    TempDir dir;
    // Options go into a settings file in a temporary folder, under one entry per server string.
    const QString conf = QString::fromStdString(dir.file("Brevora.conf"));
    FtpConnectionOptions tls;
    tls.explicitTls = true;
    tls.caFile = "/etc/ssl/site-ca.pem";
    // Stored under mixed case with a port; loading it back with a leading blank and lower case
    // still finds it, so keys ignore case and surrounding blanks.
    ASSERT_TRUE(saveConnectionOptions("Ftp.Example.org:2121", tls, conf));
    FtpConnectionOptions passive;
    passive.passive = true;
    ASSERT_TRUE(saveConnectionOptions("other/host", passive, conf));
    FtpConnectionOptions sftp;
    sftp.sftp = true;
    sftp.sshPort = 2222;
    sftp.keyFile = "/home/me/.ssh/id_ed25519";
    sftp.knownHostsFile = "/home/me/known_hosts";
    sftp.keyPassphrase = "never-kept-here";
    ASSERT_TRUE(saveConnectionOptions("sftp.example.org", sftp, conf));

    const FtpConnectionOptions back = loadConnectionOptions(" ftp.example.org:2121", conf);
    EXPECT_TRUE(back.explicitTls);
    EXPECT_FALSE(back.passive);
    EXPECT_EQ(back.caFile, "/etc/ssl/site-ca.pem");
    const FtpConnectionOptions other = loadConnectionOptions("other/host", conf);
    EXPECT_FALSE(other.explicitTls);
    EXPECT_TRUE(other.passive);
    // The same host without the port is a different key, so it gets the defaults: no TLS, active
    // mode, no SFTP, SSH port 22.
    const FtpConnectionOptions unknown = loadConnectionOptions("ftp.example.org", conf);
    EXPECT_FALSE(unknown.explicitTls); // plain FTP unless chosen
    EXPECT_FALSE(unknown.passive);
    EXPECT_FALSE(unknown.sftp);
    EXPECT_EQ(unknown.sshPort, 22);
    const FtpConnectionOptions ssh = loadConnectionOptions("SFTP.example.org", conf);
    EXPECT_TRUE(ssh.sftp);
    EXPECT_EQ(ssh.sshPort, 2222);
    EXPECT_EQ(ssh.keyFile, "/home/me/.ssh/id_ed25519");
    EXPECT_EQ(ssh.knownHostsFile, "/home/me/known_hosts");
    // The key passphrase is not written: it loads back empty, and its text appears nowhere in the
    // file, which keeps its entries in an [Upload] section.
    EXPECT_EQ(ssh.keyPassphrase, "");
    const std::string text = readFile(dir.file("Brevora.conf"));
    EXPECT_NE(text.find("[Upload]"), std::string::npos);
    EXPECT_EQ(text.find("never-kept-here"), std::string::npos);
}

} // namespace
