// "Upload Settings" and "Upload Site" in the desktop program, against a real FTP server on
// 127.0.0.1 and a local upload folder.
#include "shell_fixture.h"

#include "ftp_server.h"
#include "ssh_server.h"
#include "model/ObjectCreation.h"
#include "model/PageObjects.h"
#include "publish/SftpUploadTarget.h"
#include "settings/PasswordStore.h"
#include "publish/UploadConnectionSettings.h"
#include "shell/window/StatusWindow.h"
#include "shell/dialogs/UploadDialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>

using namespace brevora;
using namespace brevora::test;

namespace {

// Shorthand for checking whether the build or an upload produced a file, taking the std::string
// paths that the fixture and test servers hand out.
bool exists(const std::string& p) { return QFileInfo::exists(QString::fromStdString(p)); }

// Every field has a label of the dialog as its buddy.
void expectLabelled(const QDialog& d, std::initializer_list<QWidget*> fields)
{
    // Each field is checked against every label of the dialog; one label whose buddy is that field
    // is enough, and a failure reports the field by its object name.
    for (QWidget* field : fields) {
        bool labelled = false;
        for (QLabel* label : d.findChildren<QLabel*>())
            labelled = labelled || label->buddy() == field;
        EXPECT_TRUE(labelled) << field->objectName().toStdString();
    }
}

// Fixture for the upload tests: it builds a one-page site into `site`, answers the Upload dialog
// through `answerDialog`, and counts how often that dialog appears.
class UploadShell : public ShellTest {
protected:
    void SetUp() override
    {
        // The base fixture's setup runs first, so `dir` and the shell exist before the site folder
        // is made inside the test's folder.
        ShellTest::SetUp();
        QDir().mkpath(QString::fromStdString(site));
    }

    // A document with one text box on its page, built into `site`.
    DocumentWindow* siteDoc()
    {
        DocumentWindow* c = newDoc();
        // The box is made as if dragged onto the current page; the cast holds because
        // kGraphicTextBox is what is asked for.
        auto* t = static_cast<GraphicTextBox*>(createObjectFromDrag(c->doc, *c->currentPage, kGraphicTextBox, 120, 120, 320, 160, 1.0, c->prefs));
        t->text = "Uploaded from the window";
        // A page a visitor meets without trouble: the upload asks nothing before it starts.
        c->currentPage->title = "Uploaded";
        c->currentPage->metaTags = {"description=A page sent by the tests"};
        // Flags the page as changed so the next Upload Site builds and sends it; the tests later
        // read this flag to see whether an upload went through.
        c->currentPage->markEdited();
        // The build writes into `site`, which is where the tests compare page1.html and _siteinfo
        // against what reached the target.
        c->doc.settings.siteFolder = site;
        return c;
    }

    // Answers the dialog: counts it, lets the test fill it, and says OK.
    void answerDialog(std::function<void(UploadDialog&)> fill, bool ok = true)
    {
        // The handler answers each UploadDialog that a command opens, and its int is taken as the
        // dialog's result. Calling answerDialog again gives later commands a new fill and a new
        // answer, while `dialogsShown` keeps counting across calls.
        dialogs.answerEvery<UploadDialog>([this, fill, ok](UploadDialog& d) {
            ++dialogsShown;
            fill(d);
            return int(ok ? QDialog::Accepted : QDialog::Rejected);
        });
    }

    // Passwords go to a 0600 file in a folder of the test, never to the user's store.
    EnvVar store_{"BREVORA_PASSWORD_STORE", "file"};
    EnvVar data_{"XDG_DATA_HOME", dir.file("data")};
    // Derived from `dir`, a base-class member that is already built when this initializer runs.
    std::string site = dir.file("site");
    // Tests compare this count before and after a command to prove whether the command asked
    // anything.
    int dialogsShown = 0;
};

// Drives the dialog directly: an out-of-range mode shows as FTP, the password is masked, a
// cancelled folder choice keeps the placeholder, and storeInto writes back every field.
TEST_F(UploadShell, DialogShowsTheGroupOfTheModeAndMasksThePassword)
{
    UploadDialog d;
    UploadSettings s;
    s.mode = 7; // outside the list
    s.server = "ftp.example.org";
    s.directory = "www";
    s.login = "me";
    s.password = "secret";
    FtpConnectionOptions connection;
    connection.explicitTls = true;
    d.loadFrom(s, connection);
    // Mode 7 is outside the combo's list, so loadFrom falls back to the FTP entry and its group.
    EXPECT_EQ(d.cbUploadMode->currentText(), "FTP");
    EXPECT_FALSE(d.gbFtp->isHidden());
    EXPECT_TRUE(d.gbFolder->isHidden());
    EXPECT_EQ(d.edPassword->echoMode(), QLineEdit::Password);
    // Password echo mode shows one asterisk per character, so the six characters of "secret" give
    // six asterisks.
    EXPECT_EQ(d.edPassword->displayText(), "******");
    EXPECT_EQ(d.lbFolder->text(), "[not set]");
    EXPECT_TRUE(d.cbFtps->isChecked());
    EXPECT_FALSE(d.cbPassive->isEnabled()); // FTPS data connections are passive anyway

    // Changing the combo swaps the visible group at once, without reloading the dialog.
    d.cbUploadMode->setCurrentIndex(kUploadLocalFolder);
    EXPECT_TRUE(d.gbFtp->isHidden());
    EXPECT_FALSE(d.gbFolder->isHidden());
    // An empty answer to the folder question stands for Cancel.
    dialogs.answerFile(QString());
    d.btSetFolder->click();
    EXPECT_EQ(d.lbFolder->text(), "[not set]"); // cancelled
    dialogs.answerFile("/srv/www");
    d.btSetFolder->click();
    EXPECT_EQ(d.lbFolder->text(), "/srv/www");

    UploadSettings back;
    FtpConnectionOptions backConnection;
    // caFile is preset to show that storeInto leaves connection options the dialog does not edit
    // untouched.
    backConnection.caFile = "/etc/ca.pem";
    d.storeInto(back, backConnection);
    EXPECT_EQ(back.mode, kUploadLocalFolder);
    EXPECT_EQ(back.localFolder, "/srv/www");
    EXPECT_EQ(back.server, "ftp.example.org");
    EXPECT_EQ(back.directory, "www");
    EXPECT_EQ(back.login, "me");
    // The FTP fields still come back while the folder mode is selected.
    EXPECT_EQ(back.password, "secret");
    EXPECT_TRUE(backConnection.explicitTls);
    EXPECT_EQ(backConnection.caFile, "/etc/ca.pem");

    // "[not set]" is never taken for a folder.
    d.loadFrom(UploadSettings{}, {});
    // Default settings load as FTP with the placeholder label, and the placeholder is stored back
    // as an empty folder.
    d.storeInto(back, backConnection);
    EXPECT_EQ(back.localFolder, "");
    EXPECT_EQ(back.mode, kUploadFTP);
}

TEST_F(UploadShell, UploadPropertiesKeepsThePasswordInTheStoreNotInTheDocument)
{
    DocumentWindow* c = siteDoc();
    // Starting unmodified lets the checks below show that only an accepted dialog marks the
    // document.
    c->setModified(false);

    // Cancel changes nothing.
    answerDialog([](UploadDialog& d) { d.edServer->setText("ftp.example.org"); }, false);
    form->runCommand("UploadProperties1");
    EXPECT_EQ(dialogsShown, 1);
    EXPECT_EQ(c->doc.upload.server, "");
    EXPECT_FALSE(c->modified());

    answerDialog([](UploadDialog& d) {
        d.edServer->setText("ftp.example.org");
        d.edDirectory->setText("www/site");
        d.edName->setText("webmaster");
        d.edPassword->setText("Zq-9 only-here");
        d.cbPassive->setChecked(true);
    });
    form->runCommand("UploadProperties1");
    EXPECT_EQ(c->doc.upload.server, "ftp.example.org");
    EXPECT_EQ(c->doc.upload.directory, "www/site");
    EXPECT_EQ(c->doc.upload.login, "webmaster");
    EXPECT_TRUE(c->modified());
    // The password is filed in the store under the server and login pair, not kept in the
    // document.
    EXPECT_EQ(lookupUploadPassword("ftp.example.org", "webmaster").value_or(""), "Zq-9 only-here");
    // Passive mode and the TLS flag are kept per server in the settings file.
    const FtpConnectionOptions kept = loadConnectionOptions("ftp.example.org", paths.settingsFile);
    EXPECT_TRUE(kept.passive);
    EXPECT_FALSE(kept.explicitTls);

    // The dialog shows the stored password again (as asterisks) for a document that
    // holds none in memory.
    c->doc.upload.password.clear();
    QString shown;
    answerDialog([&](UploadDialog& d) { shown = d.edPassword->text(); }, false);
    form->runCommand("UploadProperties1");
    EXPECT_EQ(shown, "Zq-9 only-here");

    const std::string path = dir.file("site.bvd");
    // Every file question during the save is answered with this path.
    dialogs.answerFilesWith([&](const FileQuestion&) { return FileAnswer{QString::fromStdString(path)}; });
    ASSERT_TRUE(form->saveDocument(c));
    const std::string bytes = readFile(path);
    // The saved document keeps the login but not the password.
    EXPECT_NE(bytes.find("webmaster"), std::string::npos);
    EXPECT_EQ(bytes.find("Zq-9 only-here"), std::string::npos);
}

TEST_F(UploadShell, UploadSiteAsksForTheMissingPasswordThenSendsTheSite)
{
    FtpTestServer server;
    ASSERT_TRUE(server.running()) << server.error();
    DocumentWindow* c = siteDoc();
    // The server field holds host and port as "host:port", here pointing at the local test server.
    c->doc.upload.server = server.host() + ":" + std::to_string(server.port());
    c->doc.upload.login = server.user();

    // Cancelling the dialog stops the upload after the build, without a message.
    answerDialog([](UploadDialog&) {}, false);
    form->runCommand("UploadSite1");
    EXPECT_EQ(dialogsShown, 1);
    // The build has already run when the dialog is cancelled; only the sending is skipped.
    EXPECT_TRUE(exists(site + "/page1.html"));
    EXPECT_FALSE(exists(server.rootFile("page1.html")));
    EXPECT_TRUE(ui.messages.empty());

    answerDialog([&](UploadDialog& d) {
        // The dialog opens filled from the document's settings.
        EXPECT_EQ(d.edServer->text().toStdString(), c->doc.upload.server);
        d.edPassword->setText(QString::fromStdString(server.password()));
    });
    form->runCommand("UploadSite1");
    EXPECT_EQ(dialogsShown, 2);
    // Google Test evaluates the streamed text only on failure, so front() is reached only when the
    // list is not empty.
    EXPECT_TRUE(ui.messages.empty()) << ui.messages.front().text;
    EXPECT_EQ(readFile(server.rootFile("page1.html")), readFile(site + "/page1.html"));
    // The target receives the local _siteinfo under the name _r-siteinfo.
    EXPECT_EQ(readFile(server.rootFile("_r-siteinfo")), readFile(site + "/_siteinfo"));
    // A successful upload clears the page's changed flag, while the document stays modified.
    EXPECT_FALSE(c->currentPage->changed);
    EXPECT_TRUE(c->modified());
    EXPECT_FALSE(form->statusWindow->isVisible());

    // The next upload finds the password in the store and asks nothing.
    c->doc.upload.password.clear();
    c->currentPage->markEdited();
    QFile::remove(QString::fromStdString(server.rootFile("page1.html")));
    form->runCommand("UploadSite1");
    EXPECT_EQ(dialogsShown, 2);
    EXPECT_TRUE(exists(server.rootFile("page1.html")));
}

TEST_F(UploadShell, WrongPasswordShowsTheConnectMessage)
{
    FtpTestServer server;
    ASSERT_TRUE(server.running()) << server.error();
    DocumentWindow* c = siteDoc();
    c->doc.upload.server = server.host() + ":" + std::to_string(server.port());
    c->doc.upload.login = server.user();
    c->doc.upload.password = "not-the-password";
    form->runCommand("UploadSite1");
    // A password is already in the document, so the upload connects without opening the dialog.
    EXPECT_EQ(dialogsShown, 0);
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].caption, "FTP Upload");
    // rfind with position 0 is a starts-with check; the server's own error text follows this fixed
    // prefix.
    EXPECT_EQ(ui.messages[0].text.rfind("Could not connect to FTP server. User name or password may be wrong. "
                                        "The FTP server returned the following error: ", 0),
              0u)
        << ui.messages[0].text;
    // The rejected password must not appear in the message.
    EXPECT_EQ(ui.messages[0].text.find("not-the-password"), std::string::npos);
    EXPECT_EQ(ui.messages[0].icon, MessageIcon::Error);
    // After the failure the page keeps its changed flag.
    EXPECT_TRUE(c->currentPage->changed);
    EXPECT_FALSE(form->statusWindow->isVisible());
}

TEST_F(UploadShell, LocalFolderModeAsksForTheFolderThenCopiesTheSite)
{
    DocumentWindow* c = siteDoc();
    c->doc.upload.mode = kUploadLocalFolder;
    const std::string target = dir.file("webroot");
    QDir().mkpath(QString::fromStdString(target));
    answerDialog([&](UploadDialog& d) {
        // The document's mode selects the folder group, and an empty local folder shows as the
        // placeholder.
        EXPECT_EQ(d.cbUploadMode->currentIndex(), kUploadLocalFolder);
        EXPECT_EQ(d.lbFolder->text(), "[not set]");
        EXPECT_TRUE(d.gbFtp->isHidden());
        // The folder answer is queued inside the handler so the click in the next line consumes
        // it.
        dialogs.answerFile(QString::fromStdString(target));
        d.btSetFolder->click();
    });
    form->runCommand("UploadSite1");
    EXPECT_EQ(dialogsShown, 1);
    EXPECT_TRUE(ui.messages.empty()) << ui.messages.front().text;
    EXPECT_EQ(c->doc.upload.localFolder, target);
    EXPECT_EQ(readFile(target + "/page1.html"), readFile(site + "/page1.html"));
    // The folder copy also uses the _r-siteinfo name.
    EXPECT_TRUE(exists(target + "/_r-siteinfo"));
}

TEST_F(UploadShell, SftpModeKeepsItsSettingsWithTheServerAndAsksAboutANewHostKey)
{
    // Skips with the helper's reason when no SSH server can be run here.
    if (const auto why = SshTestServer::unavailable())
        GTEST_SKIP() << why.value();
    SshTestServer server;
    ASSERT_TRUE(server.running()) << server.error();
    // HOME moves into the test folder, and with SSH_AUTH_SOCK unset no agent socket is offered, so
    // the key file and passphrase are what log in.
    EnvVar home("HOME", dir.file("home"));
    EnvVar noAgent("SSH_AUTH_SOCK", std::nullopt);
    DocumentWindow* c = siteDoc();
    c->setModified(false);
    const std::string knownHosts = dir.file("site_known_hosts");

    // "SFTP" shows the server fields with the SSH group instead of FTPS and passive mode;
    // every field of the group is labelled.
    answerDialog([&](UploadDialog& d) {
        d.cbUploadMode->setCurrentIndex(UploadDialog::kSftpIndex);
        EXPECT_EQ(d.cbUploadMode->currentText(), "SFTP");
        EXPECT_FALSE(d.gbFtp->isHidden());
        EXPECT_FALSE(d.gbSftp->isHidden());
        EXPECT_TRUE(d.cbFtps->isHidden());
        EXPECT_TRUE(d.gbFolder->isHidden());
        expectLabelled(d, {d.edPort, d.edKeyFile, d.edPassphrase, d.edKnownHosts});
        EXPECT_EQ(d.edPassphrase->echoMode(), QLineEdit::Password);
        d.edServer->setText(QString::fromStdString(server.host()));
        d.edPort->setValue(server.port());
        d.edName->setText(QString::fromStdString(server.user()));
        // Both file questions go to this handler: the one captioned "Key File" gets the protected
        // client key, and any other gets the known-hosts path.
        dialogs.answerFilesWith([&](const FileQuestion& q) {
            return FileAnswer{q.caption == "Key File" ? QString::fromStdString(server.protectedClientKey())
                                                      : QString::fromStdString(knownHosts)};
        });
        d.btKeyFile->click();
        d.btKnownHosts->click();
        d.edPassphrase->setText(QString::fromStdString(server.passphrase()));
    });
    form->runCommand("UploadProperties1");
    EXPECT_EQ(c->doc.upload.mode, kUploadFTP); // the document has no SFTP mode
    EXPECT_EQ(c->doc.upload.server, server.host());
    // The SFTP choice, port, key file and known-hosts file are kept per host in the settings file.
    const FtpConnectionOptions kept = loadConnectionOptions(server.host(), paths.settingsFile);
    EXPECT_TRUE(kept.sftp);
    EXPECT_EQ(kept.sshPort, server.port());
    EXPECT_EQ(kept.keyFile, server.protectedClientKey());
    EXPECT_EQ(kept.knownHostsFile, knownHosts);
    // The key passphrase goes to the password store under an entry made from the key path, with an
    // empty login.
    EXPECT_EQ(lookupUploadPassword(keyPassphraseEntry(server.protectedClientKey()), "").value_or(""), server.passphrase());
    // The passphrase never reaches the settings file.
    EXPECT_EQ(readFile(paths.settingsFile.toStdString()).find(server.passphrase()), std::string::npos);

    // The dialog shows them again as they were kept.
    answerDialog([&](UploadDialog& d) {
        EXPECT_EQ(d.cbUploadMode->currentIndex(), UploadDialog::kSftpIndex);
        EXPECT_EQ(d.edPort->value(), server.port());
        EXPECT_EQ(d.edPassphrase->text().toStdString(), server.passphrase());
    }, false);
    form->runCommand("UploadProperties1");

    // Upload Site: no password is needed with the key; the new host key is asked about
    // once and goes to the named known-hosts file.
    dialogsShown = 0;
    // The single queued Yes accepts the unknown host key.
    ui.answers = {Answer::Yes};
    form->runCommand("UploadSite1");
    EXPECT_EQ(dialogsShown, 0);
    ASSERT_EQ(ui.questions.size(), 1u);
    // The question shows the server's host key fingerprint.
    EXPECT_NE(ui.questions[0].text.find(server.hostKeyFingerprint()), std::string::npos) << ui.questions[0].text;
    EXPECT_TRUE(ui.messages.empty()) << ui.messages.front().text;
    EXPECT_EQ(readFile(server.rootFile("page1.html")), readFile(site + "/page1.html"));
    // After acceptance the named known-hosts file holds exactly the server's line.
    EXPECT_EQ(readFile(knownHosts), server.knownHostsLine());
    EXPECT_FALSE(form->statusWindow->isVisible());
}

TEST_F(UploadShell, GitModePublishesEachUploadAsACommitOnTheBranch)
{
    EnvVar home("HOME", dir.file("home"));
    EnvVar cache("XDG_CACHE_HOME", dir.file("cache"));
    // System Git configuration is disabled so the author comes only from the .gitconfig written
    // into the test's HOME.
    EnvVar noSystemConfig("GIT_CONFIG_NOSYSTEM", std::string("1"));
    QDir().mkpath(QString::fromStdString(dir.file("home")));
    writeFile(dir.file("home/.gitconfig"), "[user]\n\tname = Anna Author\n\temail = anna@example.org\n");
    const std::string bare = dir.file("pages.git");
    ASSERT_TRUE(runTool("git", {"init", "-q", "--bare", QString::fromStdString(bare)}));
    // Runs git inside the bare repository; a failed run returns "(git failed)" so comparisons fail
    // with readable output instead of throwing.
    const auto git = [&bare](const QStringList& args) {
        return runTool("git", QStringList{"-C", QString::fromStdString(bare)} + args).value_or("(git failed)");
    };
    DocumentWindow* c = siteDoc();
    c->setModified(false);

    // "Git" shows its own group with the SSH group (without the port); every field is
    // labelled; the author comes from the user's Git configuration and the branch is
    // gh-pages unless changed.
    answerDialog([&](UploadDialog& d) {
        d.cbUploadMode->setCurrentIndex(UploadDialog::kGitIndex);
        EXPECT_EQ(d.cbUploadMode->currentText(), "Git");
        EXPECT_FALSE(d.gbGit->isHidden());
        EXPECT_FALSE(d.gbSftp->isHidden());
        EXPECT_TRUE(d.edPort->isHidden());
        EXPECT_TRUE(d.gbFtp->isHidden());
        EXPECT_TRUE(d.gbFolder->isHidden());
        expectLabelled(d, {d.edGitUrl, d.edGitBranch, d.edGitFolder, d.edGitAuthorName, d.edGitAuthorEmail,
                           d.edGitToken, d.edKeyFile, d.edKnownHosts});
        EXPECT_EQ(d.edGitToken->echoMode(), QLineEdit::Password);
        // The branch field defaults to gh-pages, and the author fields are read from the Git
        // configuration.
        EXPECT_EQ(d.edGitBranch->text(), "gh-pages");
        EXPECT_EQ(d.edGitAuthorName->text(), "Anna Author");
        EXPECT_EQ(d.edGitAuthorEmail->text(), "anna@example.org");
        d.edGitUrl->setText(QString::fromStdString("file://" + bare));
    });
    form->runCommand("UploadProperties1");
    EXPECT_EQ(c->doc.upload.mode, kUploadGit);
    EXPECT_EQ(c->doc.upload.git.url, "file://" + bare);
    EXPECT_EQ(c->doc.upload.git.branch, ""); // gh-pages
    EXPECT_EQ(c->doc.upload.git.author, ""); // the user's identity, whatever it becomes
    EXPECT_TRUE(c->modified());

    form->runCommand("UploadSite1");
    EXPECT_TRUE(ui.messages.empty()) << ui.messages.front().text;
    // ls-tree prints one name per line, hence the trailing newline on each searched name;
    // .nojekyll is added beside the site's files.
    const std::string files = git({"ls-tree", "--name-only", "gh-pages"});
    for (const char* name : {".nojekyll\n", "_r-siteinfo\n", "page1.html\n"})
        EXPECT_NE(files.find(name), std::string::npos) << files;
    EXPECT_EQ(git({"cat-file", "blob", "gh-pages:page1.html"}), readFile(site + "/page1.html"));
    EXPECT_FALSE(form->statusWindow->isVisible());

    // An edit, and the next upload commits it.
    static_cast<GraphicTextBox*>(c->currentPage->objects.head())->text = "Changed in the window";
    c->currentPage->markEdited();
    form->runCommand("UploadSite1");
    EXPECT_TRUE(ui.messages.empty()) << ui.messages.front().text;
    // Two uploads leave two commits on the branch.
    EXPECT_EQ(git({"rev-list", "--count", "gh-pages"}), "2\n");
    // The commit author is the identity from the test's .gitconfig.
    EXPECT_EQ(git({"log", "-1", "--format=%an <%ae>", "gh-pages"}), "Anna Author <anna@example.org>\n");
    EXPECT_EQ(git({"cat-file", "blob", "gh-pages:page1.html"}), readFile(site + "/page1.html"));
}

} // namespace
