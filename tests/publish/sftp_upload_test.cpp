// Uploads over SFTP against a real OpenSSH server on 127.0.0.1 (see ssh_server.h),
// with the user's known-hosts file in a folder of the test.
#include "publish/SiteUpload.h"

#include "publish/SftpUploadTarget.h"
#include "recording_messenger.h"
#include "ssh_server.h"
#include "upload_fixtures.h"

#include <gtest/gtest.h>

#include <QProcess>
#include <QProcessEnvironment>
#include <QThread>

#include <filesystem>
#include <map>
#include <set>

namespace fs = std::filesystem;
using namespace brevora;
using namespace brevora::test;

namespace {

// Runs uploadSite over SFTP against a real OpenSSH server started by SshTestServer, with HOME
// pointed at a temp folder so the user's known-hosts file is the test's own. SSH_AUTH_SOCK is
// unset by default, so no agent outside the test can log in. Passwords and passphrases come only
// from the store map through the lookupPassword hook. RecordingMessenger keeps every message and
// question shown to the user, and it can be given queued answers. RecordingProgress keeps the
// status texts. Each test then compares the outcome, the files on the server, the shown texts and
// the known-hosts file with what it expects.
class SftpUpload : public testing::Test {
protected:
    // Tests are skipped where no server can run. The .ssh folder is made up front so trustServer
    // and the upload can write known_hosts without creating folders.
    void SetUp() override
    {
        if (const auto why = SshTestServer::unavailable())
            GTEST_SKIP() << why.value();
        ASSERT_TRUE(server.running()) << server.error();
        fs::create_directories(home.file(".ssh"));
    }

    // The server's host key is on file unless a test says otherwise.
    void trustServer() { writeFile(knownHosts(), server.knownHostsLine()); }
    std::string knownHosts() const { return home.file(".ssh/known_hosts"); }

    // Password login to a folder below the login folder.
    void useServer(UploadSite& s, const std::string& directory = "www") { test::useServer(s, server, directory); }

    // Both limits are ten seconds, so a stalled connection ends the upload in bounded time instead
    // of blocking the test.
    FtpConnectionOptions sftp() const
    {
        FtpConnectionOptions options;
        options.sftp = true;
        options.connectTimeoutSeconds = 10;
        options.idleTimeoutSeconds = 10;
        return options;
    }

    // Passwords are looked up under "server|login", and a missing entry gives nullopt. progress is
    // reset on each call, so its texts and steps belong to this upload alone, while ui keeps
    // collecting until a test clears it.
    UploadReport upload(UploadSite& s, const FtpConnectionOptions& options)
    {
        UploadHooks hooks;
        hooks.lookupPassword = [this](const std::string& server, const std::string& login) -> std::optional<std::string> {
            const auto found = store.find(server + "|" + login);
            return found == store.end() ? std::nullopt : std::optional<std::string>(found->second);
        };
        progress = {};
        return uploadSite(s.doc, s.site(), s.resourcesMode, options, progress, ui, hooks);
    }

    // No text the upload showed holds a secret.
    void expectNoSecretShown(const std::string& secret)
    {
        EXPECT_FALSE(progress.said(secret));
        for (const auto& m : ui.messages)
            EXPECT_EQ(m.text.find(secret), std::string::npos) << m.text;
    }

    TempDir home;
    // The environment variables are set per fixture, so each test gets its own home and no agent
    // socket.
    EnvVar homeVar{"HOME", home.path()};
    EnvVar agentVar{"SSH_AUTH_SOCK", std::nullopt};
    SshTestServer server;
    RecordingMessenger ui;
    RecordingProgress progress;
    std::map<std::string, std::string> store; // the password store: "server|login" -> secret
};

TEST_F(SftpUpload, FirstUploadSendsTheSiteThenARemovedPageIsDeletedExactly)
{
    trustServer();
    fs::create_directories(server.rootFile("www"));
    FullSite s(1);
    s.build();
    // The trailing slash must not change the remote paths; every path checked below is plain
    // "www/...".
    useServer(s, "www/");

    const UploadReport first = upload(s, sftp());
    ASSERT_EQ(first.outcome, UploadOutcome::Uploaded) << first.message << "\n" << server.log();
    EXPECT_TRUE(ui.messages.empty());
    EXPECT_TRUE(ui.questions.empty());
    EXPECT_EQ(first.pagesSent, 3);
    std::set<std::string> expected;
    // Each produced file must arrive byte for byte. The set comparison after the loop also shows
    // that nothing extra was sent.
    for (const auto& [path, local] : expectedUpload(s)) {
        expected.insert(path);
        EXPECT_EQ(readFile(server.rootFile("www/" + path)), readFile(local)) << path;
    }
    EXPECT_EQ(filesBelow(server.rootFile("www")), expected);
    EXPECT_TRUE(fs::is_directory(server.rootFile("www/news/Resources")));
    // The site record is sent last, after every page, under the name _r-siteinfo. No local file of
    // that name may be left behind.
    EXPECT_EQ(first.sent.back(), "_r-siteinfo");
    EXPECT_FALSE(fs::exists(s.site() + "_r-siteinfo"));
    for (const PageHeaderList* p : s.doc.pages)
        EXPECT_FALSE(p->changed) << p->fileName;
    // The uploader's status texts; the transport's own in the lower line.
    EXPECT_EQ(progress.upper.at(0), "Connecting to Server...");
    EXPECT_TRUE(progress.said("Uploading Page: page.html"));
    EXPECT_EQ(progress.steps, 7);
    EXPECT_TRUE(progress.finished);
    // The host key check reports through the progress texts, naming the fingerprint it found on
    // file.
    EXPECT_TRUE(progress.said(server.hostKeyFingerprint() + " is known"));
    EXPECT_TRUE(progress.said("put www/news/page.html"));
    expectNoSecretShown(server.password());

    // The page in "news" goes; exactly its files are deleted, nothing else.
    const std::string picture = "news/Resources/" + renderedPictureName(2, s.newsPicture->objID, kExportJPEG);
    const std::string text = textPictureName(2, s.newsPicture->objID + 1, kExportJPEG);
    s.removePage(s.news);
    s.about->pageNumber = 2;
    s.build();
    const UploadReport second = upload(s, sftp());
    ASSERT_EQ(second.outcome, UploadOutcome::Uploaded) << second.message;
    // Exactly these four files must be deleted, and the remote listing must equal the first
    // upload's files minus them. The remote record is then a copy of the local _siteinfo.
    const std::set<std::string> gone{"news/page.html", "paper.jpg", picture, text};
    EXPECT_EQ(std::set<std::string>(second.deleted.begin(), second.deleted.end()), gone);
    for (const auto& g : gone)
        expected.erase(g);
    EXPECT_EQ(filesBelow(server.rootFile("www")), expected);
    EXPECT_EQ(readFile(server.rootFile("www/_r-siteinfo")), readFile(s.site() + "_siteinfo"));
}

TEST_F(SftpUpload, LoginsByPasswordKeyFileProtectedKeyAndAgent)
{
    trustServer();
    // An SSH agent of the test's own, holding the unprotected key.
    TempDir agentDir;
    const std::string socket = agentDir.file("agent.sock");
    QProcess agent;
    // -D keeps ssh-agent in the foreground, so this QProcess owns it, and -a fixes its socket
    // path. The loop then waits up to 100 × 50 ms = 5 s for the socket before ssh-add needs it.
    agent.start("ssh-agent", {"-D", "-a", QString::fromStdString(socket)});
    ASSERT_TRUE(agent.waitForStarted(10000));
    for (int i = 0; i < 100 && !fs::exists(socket); ++i)
        QThread::msleep(50);
    QProcess add;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("SSH_AUTH_SOCK", QString::fromStdString(socket));
    // ssh-add gets the socket only through its own environment, since the fixture leaves
    // SSH_AUTH_SOCK unset for the test process.
    add.setProcessEnvironment(env);
    add.start("ssh-add", {QString::fromStdString(server.clientKey())});
    ASSERT_TRUE(add.waitForFinished(20000) && add.exitCode() == 0) << add.readAllStandardError().toStdString();

    struct Case {
        const char* name;
        bool password;
        std::string keyFile;
        bool agent;
        bool passphraseStored;
    };
    const Case cases[] = {
        {"password", true, "", false, false},
        {"key file", false, server.clientKey(), false, false},
        {"protected key, passphrase from the store", false, server.protectedClientKey(), false, true},
        {"SSH agent", false, "", true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UploadSite s;
        s.addPage("index.html");
        s.build();
        // &c - cases is the case's index, so the cases upload to login-0 through login-3 and no
        // case can pass on an earlier case's file.
        useServer(s, std::string("login-") + std::to_string(&c - cases));
        fs::create_directories(server.rootFile(s.doc.upload.directory));
        // Clearing the password proves that the key, the stored passphrase or the agent did the
        // login on its own.
        if (!c.password)
            s.doc.upload.password.clear();
        FtpConnectionOptions options = sftp();
        options.keyFile = c.keyFile;
        store.clear();
        // The passphrase is stored with an empty login, matching the "server|login" key the lookup
        // hook builds.
        if (c.passphraseStored)
            store[keyPassphraseEntry(c.keyFile) + "|"] = server.passphrase();
        // Only the agent case sees a socket; the others run with SSH_AUTH_SOCK unset.
        EnvVar agentSocket("SSH_AUTH_SOCK", c.agent ? std::optional<std::string>(socket) : std::nullopt);

        const UploadReport report = upload(s, options);
        ASSERT_EQ(report.outcome, UploadOutcome::Uploaded) << report.message;
        EXPECT_EQ(readFile(server.rootFile(s.doc.upload.directory + "/index.html")), readFile(s.site() + "index.html"));
        expectNoSecretShown(server.password());
        expectNoSecretShown(server.passphrase());
    }
    agent.terminate();
    agent.waitForFinished(5000);
}

TEST_F(SftpUpload, WrongPasswordKeyOrPassphraseGivesTheConnectMessage)
{
    trustServer();
    struct Case {
        const char* name;
        std::string password;
        std::string keyFile;
        std::string passphrase;
    };
    const Case cases[] = {
        {"wrong password", "not-the-Password", "", ""},
        {"key the server does not know", "", server.strangerKey(), ""},
        {"wrong passphrase", "", server.protectedClientKey(), "not-the-Passphrase"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UploadSite s;
        s.addPage("index.html");
        s.build();
        useServer(s, "");
        s.doc.upload.password = c.password;
        FtpConnectionOptions options = sftp();
        options.keyFile = c.keyFile;
        options.keyPassphrase = c.passphrase;
        // Messages are cleared per case, so exactly one error message is expected for each failed
        // login.
        ui.messages.clear();

        const UploadReport report = upload(s, options);
        EXPECT_EQ(report.outcome, UploadOutcome::ConnectFailed);
        ASSERT_EQ(ui.messages.size(), 1u);
        EXPECT_EQ(ui.messages[0].caption, "FTP Upload");
        EXPECT_EQ(ui.messages[0].icon, MessageIcon::Error);
        const std::string& text = ui.messages[0].text;
        // rfind with position 0 only matches at the start, so the text must begin with
        // kConnectText.
        ASSERT_EQ(text.rfind(kConnectText, 0), 0u) << text;
        EXPECT_NE(text.find("refused the login of uploader"), std::string::npos) << text;
        if (!c.password.empty())
            expectNoSecretShown(c.password);
        if (!c.passphrase.empty())
            expectNoSecretShown(c.passphrase);
        // Nothing reaches the server, and the page stays changed so the next upload will still
        // send it.
        EXPECT_TRUE(filesBelow(server.root()).empty());
        EXPECT_TRUE(s.doc.pages.head()->changed);
        EXPECT_TRUE(progress.finished);
    }
}

TEST_F(SftpUpload, UnknownHostKeyIsTrustedOnlyWhenTheUserSaysYes)
{
    // trustServer is not called, so the server's key is on no file and the upload must ask about
    // it.
    UploadSite s;
    s.addPage("index.html");
    s.build();
    useServer(s, "");

    // No: nothing is sent and nothing is written.
    UploadReport report = upload(s, sftp());
    EXPECT_EQ(report.outcome, UploadOutcome::ConnectFailed);
    ASSERT_EQ(ui.questions.size(), 1u);
    EXPECT_EQ(ui.questions[0].caption, "FTP Upload");
    const std::string& question = ui.questions[0].text;
    // The question must name the host, the key type, the fingerprint and the file the key would be
    // written to.
    EXPECT_NE(question.find(server.knownHostsName()), std::string::npos) << question;
    EXPECT_NE(question.find("ssh-ed25519"), std::string::npos) << question;
    EXPECT_NE(question.find(server.hostKeyFingerprint()), std::string::npos) << question;
    EXPECT_NE(question.find(knownHosts()), std::string::npos) << question;
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text.rfind(kConnectText, 0), 0u);
    EXPECT_NE(ui.messages[0].text.find("not trusted"), std::string::npos) << ui.messages[0].text;
    EXPECT_FALSE(fs::exists(knownHosts()));
    EXPECT_FALSE(fs::exists(server.rootFile("index.html")));

    // Yes: the key is added to the user's file, and asked about only once.
    ui = {};
    ui.answers = {Answer::Yes};
    report = upload(s, sftp());
    ASSERT_EQ(report.outcome, UploadOutcome::Uploaded) << report.message;
    EXPECT_EQ(ui.questions.size(), 1u);
    EXPECT_EQ(readFile(knownHosts()), server.knownHostsLine());
    EXPECT_TRUE(fs::exists(server.rootFile("index.html")));
    // The page is marked changed again so the third upload connects and sends something. The key
    // is on file now, so no question may come.
    s.doc.pages.head()->changed = true;
    ui = {};
    ASSERT_EQ(upload(s, sftp()).outcome, UploadOutcome::Uploaded);
    EXPECT_TRUE(ui.questions.empty());

    // A known-hosts file the user names is read too, and takes the new keys.
    fs::remove(knownHosts());
    const std::string named = home.file("site_known_hosts");
    FtpConnectionOptions options = sftp();
    // With a named file, the accepted key must go into that file, and the user's own known_hosts
    // must stay absent.
    options.knownHostsFile = named;
    ui = {};
    ui.answers = {Answer::Yes};
    ASSERT_EQ(upload(s, options).outcome, UploadOutcome::Uploaded);
    EXPECT_EQ(readFile(named), server.knownHostsLine());
    EXPECT_FALSE(fs::exists(knownHosts()));
    ui = {};
    ASSERT_EQ(upload(s, options).outcome, UploadOutcome::Uploaded);
    EXPECT_TRUE(ui.questions.empty());
}

TEST_F(SftpUpload, ChangedHostKeyIsRefusedWithoutAQuestion)
{
    UploadSite s;
    s.addPage("index.html");
    s.build();
    useServer(s, "");
    // The same entry plainly and hashed, as ssh writes it with HashKnownHosts.
    for (bool hashed : {false, true}) {
        SCOPED_TRACE(hashed ? "hashed entry" : "plain entry");
        // The third line of the file holds the server's name with another key. The error message
        // must point at that line, and the second line's fixed key belongs to another host.
        writeFile(knownHosts(), "# other hosts\nexample.org ssh-ed25519 AAAAC3NzaC1lZDI1NTE5AAAAIOMqqnkVzrm0SdG6UOoqKLsabgH5C9okWi0dh2l9GKJl\n"
                                    + server.otherKnownHostsLine());
        if (hashed) {
            std::string error;
            ASSERT_TRUE(runTool("ssh-keygen", {"-H", "-f", QString::fromStdString(knownHosts())}, {}, &error)) << error;
            ASSERT_EQ(readFile(knownHosts()).find(server.knownHostsName()), std::string::npos);
        }
        const std::string before = readFile(knownHosts());
        ui = {};
        // Two Yes answers are queued, so an empty question list shows the upload refused without
        // asking, not that it had no answer to use.
        ui.answers = {Answer::Yes, Answer::Yes};

        const UploadReport report = upload(s, sftp());
        EXPECT_EQ(report.outcome, UploadOutcome::ConnectFailed);
        EXPECT_TRUE(ui.questions.empty());
        ASSERT_EQ(ui.messages.size(), 1u);
        const std::string& text = ui.messages[0].text;
        EXPECT_EQ(text.rfind(kConnectText, 0), 0u) << text;
        EXPECT_NE(text.find("host key has changed"), std::string::npos) << text;
        EXPECT_NE(text.find(server.hostKeyFingerprint()), std::string::npos) << text;
        EXPECT_NE(text.find("line 3"), std::string::npos) << text;
        EXPECT_NE(text.find("ssh-keygen -R"), std::string::npos) << text;
        // A refused key must leave the known-hosts file untouched, whether hashed or plain.
        EXPECT_EQ(readFile(knownHosts()), before);
        EXPECT_FALSE(fs::exists(server.rootFile("index.html")));
    }
}

TEST_F(SftpUpload, DroppedConnectionDuringAPageKeepsTheOldRecord)
{
    trustServer();
    DroppingProxy proxy(server.port(), 256 * 1024);
    ASSERT_TRUE(proxy.running()) << proxy.error();
    // The key on file names the server's own port; the proxy's port needs its own line.
    writeFile(knownHosts(), readFile(knownHosts()) + "[127.0.0.1]:" + std::to_string(proxy.port()) + " "
                                + server.knownHostsLine().substr(server.knownHostsName().size() + 1));
    UploadSite s;
    // The big page is 2 << 20 = 2,097,152 bytes, far beyond the 256 KiB passed to the proxy; the
    // checks below show the connection breaks while this page is sent.
    s.bigPageSize = 2 << 20;
    PageHeaderList* small = s.addPage("index.html");
    PageHeaderList* big = s.addPage("big.html");
    PageHeaderList* after = s.addPage("after.html");
    s.build();
    UploadSite earlier;
    earlier.addPage("old.html");
    // The old record lists old.html from an earlier site, so this upload sees it as stale.
    const std::string oldRecord = SiteInfoFile::encode(producedFiles(earlier.doc.pages, 0), "/old/");
    writeFile(server.rootFile("_r-siteinfo"), oldRecord);
    writeFile(server.rootFile("old.html"), "old");
    useServer(s, "");
    s.doc.upload.server = "127.0.0.1:" + std::to_string(proxy.port());

    const UploadReport report = upload(s, sftp());
    EXPECT_EQ(report.outcome, UploadOutcome::TransferFailed) << report.message;
    ASSERT_EQ(ui.messages.size(), 1u);
    const std::string& text = ui.messages[0].text;
    ASSERT_EQ(text.rfind(kTransferText, 0), 0u) << text;
    EXPECT_GT(text.size(), kTransferText.size());
    // The stale old.html is already deleted, but the remote record keeps its old content. Only
    // index.html, sent before the break, is marked unchanged.
    EXPECT_EQ(readFile(server.rootFile("_r-siteinfo")), oldRecord);
    EXPECT_FALSE(fs::exists(server.rootFile("old.html")));
    EXPECT_EQ(readFile(server.rootFile("index.html")), readFile(s.site() + "index.html"));
    EXPECT_FALSE(fs::exists(server.rootFile("after.html")));
    EXPECT_FALSE(small->changed);
    EXPECT_TRUE(big->changed);
    EXPECT_TRUE(after->changed);
    EXPECT_TRUE(progress.finished);
}

TEST_F(SftpUpload, HostileRecordDeletesNothingOutsideTheDirectory)
{
    trustServer();
    // These files sit outside www, or inside it under names that a plain join of the hostile paths
    // could reach; all must still read "keep" afterwards.
    const std::vector<std::string> outside{"x", "etc/x", "www/etc/x", "www/C:/x", "y"};
    for (const auto& path : outside) {
        fs::create_directories(fs::path(server.rootFile(path)).parent_path());
        writeFile(server.rootFile(path), "keep");
    }
    writeFile(server.rootFile("www/stale.html"), "stale");
    std::vector<ProducedFile> hostile;
    // The record mixes parent steps, absolute paths, backslash forms and drive letters. Only
    // stale.html is a plain relative name, and it alone may be deleted.
    for (const char* path : {"../x", "..\\x", "/etc/x", "\\etc\\x", "C:\\x", "C:x", "a\\..\\..\\y", "stale.html"})
        hostile.push_back({1, path});
    writeFile(server.rootFile("www/_r-siteinfo"), SiteInfoFile::encode(hostile, "C:\\site\\"));

    UploadSite s;
    s.addPage("index.html");
    s.build();
    useServer(s, server.rootFile("www")); // an absolute directory
    const UploadReport report = upload(s, sftp());
    ASSERT_EQ(report.outcome, UploadOutcome::Uploaded) << report.message;
    EXPECT_EQ(report.deleted, std::vector<std::string>{"stale.html"});
    for (const auto& path : outside)
        EXPECT_EQ(readFile(server.rootFile(path)), "keep") << path;
    EXPECT_FALSE(fs::exists(server.rootFile("www/stale.html")));
    EXPECT_TRUE(fs::exists(server.rootFile("www/index.html")));
    // Every rm the transport reports must name the quoted absolute path of stale.html.
    for (const auto& line : progress.lower) {
        if (line.rfind("rm ", 0) == 0)
            EXPECT_EQ(line, "rm \"" + server.rootFile("www/stale.html") + "\"");
    }
}

TEST(SftpSettingsCheck, AKeyFileOrAnAgentStandsInForThePassword)
{
    // The settings have a server but no password, so only another way to log in can complete them.
    UploadSettings settings;
    settings.server = "sftp.example.org";
    FtpConnectionOptions ftp, sftp, sftpWithKey;
    sftp.sftp = sftpWithKey.sftp = true;
    sftpWithKey.keyFile = "/home/me/.ssh/id_ed25519";
    ftp.keyFile = sftpWithKey.keyFile; // a key means nothing to FTP
    {
        // With no agent, only SFTP with a key file is complete; FTP ignores the key.
        EnvVar noAgent("SSH_AUTH_SOCK", std::nullopt);
        EXPECT_TRUE(uploadSettingsIncomplete(settings, ftp));
        EXPECT_TRUE(uploadSettingsIncomplete(settings, sftp));
        EXPECT_FALSE(uploadSettingsIncomplete(settings, sftpWithKey));
    }
    // An agent socket completes plain SFTP but not FTP, and an empty server makes even SFTP with a
    // key incomplete.
    EnvVar agent("SSH_AUTH_SOCK", "/run/user/1000/ssh-agent.sock");
    EXPECT_FALSE(uploadSettingsIncomplete(settings, sftp));
    EXPECT_TRUE(uploadSettingsIncomplete(settings, ftp));
    settings.server.clear();
    EXPECT_TRUE(uploadSettingsIncomplete(settings, sftpWithKey));
}

} // namespace
