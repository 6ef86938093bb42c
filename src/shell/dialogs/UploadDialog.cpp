/*
 * Edits a document's upload settings together with the server's connection options in one dialog.
 * The mode combo has four positions, and modeChanged shows the groups each mode needs: FTP and
 * SFTP share the server group, and SFTP and Git share the SSH group. loadFrom maps a stored mode
 * plus the connection's sftp flag to a combo position and fills every control, visible or not.
 * storeInto reverses that mapping and writes every field back, so values typed for one mode
 * survive a switch to another. The Browse buttons feed the file and folder choosers back into
 * their fields.
 */
#include "shell/dialogs/UploadDialog.h"

#include "publish/GitUploadTarget.h"
#include "shell/dialogs/FileDialogs.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace brevora {
namespace {

// A password field: one asterisk for every character, whatever the style would show.
QLineEdit* secretField(const char* name)
{
    auto* field = new QLineEdit;
    field->setObjectName(name);
    field->setEchoMode(QLineEdit::Password);
    field->setStyleSheet("lineedit-password-character: 42");
    return field;
}

// A path field with its "Browse..." button, labelled in the form.
QLineEdit* pathRow(QFormLayout* form, const QString& label, const char* name, QPushButton*& button,
                   const QString& buttonName)
{
    auto* field = new QLineEdit;
    field->setObjectName(name);
    button = new QPushButton("Browse...");
    button->setAccessibleName(buttonName);
    auto* row = new QHBoxLayout;
    row->addWidget(field, 1);
    row->addWidget(button);
    auto* text = new QLabel(label);
    // Because addRow is given a layout rather than the field, the label is tied to the field here
    // by hand.
    text->setBuddy(field);
    form->addRow(text, row);
    return field;
}

} // namespace

UploadDialog::UploadDialog(QWidget* parent) : QDialog(parent)
{
    setObjectName("frmUpload");
    setWindowTitle("Upload Settings");
    auto* col = new QVBoxLayout(this);

    auto* modeRow = new QHBoxLayout;
    auto* modeLabel = new QLabel("Upload mode:");
    modeRow->addWidget(modeLabel);
    cbUploadMode = new QComboBox;
    cbUploadMode->setObjectName("cbUploadMode");
    // The positions run 0 to 3. kSftpIndex and kGitIndex must match the places of SFTP and Git,
    // and loadFrom and storeInto also use kUploadLocalFolder and kUploadFTP as positions.
    cbUploadMode->addItems({"FTP", "Local Folder", "SFTP", "Git"});
    modeLabel->setBuddy(cbUploadMode);
    modeRow->addWidget(cbUploadMode, 1);
    col->addLayout(modeRow);

    gbFtp = new QGroupBox("FTP Settings");
    gbFtp->setObjectName("gbFtp");
    auto* form = new QFormLayout(gbFtp);
    edServer = new QLineEdit;
    edServer->setObjectName("edServer");
    edDirectory = new QLineEdit;
    edDirectory->setObjectName("edDirectory");
    edName = new QLineEdit;
    edName->setObjectName("edName");
    edPassword = secretField("edPassword");
    form->addRow("Server:", edServer);
    form->addRow("Directory", edDirectory);
    form->addRow("Login Name", edName);
    form->addRow("Password", edPassword);
    cbFtps = new QCheckBox("FTPS (explicit TLS)");
    cbFtps->setObjectName("cbFtps");
    cbFtps->setToolTip("Encrypt the login and the files; the server's certificate is verified.");
    cbPassive = new QCheckBox("Passive mode (for servers behind NAT)");
    cbPassive->setObjectName("cbPassive");
    form->addRow(cbFtps);
    form->addRow(cbPassive);
    col->addWidget(gbFtp);

    gbGit = new QGroupBox("Git Repository");
    gbGit->setObjectName("gbGit");
    auto* gitForm = new QFormLayout(gbGit);
    const auto gitField = [gitForm](const char* label, const char* name, const char* placeholder) {
        auto* field = new QLineEdit;
        field->setObjectName(name);
        field->setPlaceholderText(placeholder);
        gitForm->addRow(label, field);
        return field;
    };
    edGitUrl = gitField("&Repository:", "edGitUrl", "git@github.com:you/you.github.io.git");
    edGitUrl->setToolTip("ssh://host/path.git, user@host:path.git, https://user@host/path.git or file:///path");
    // The placeholder shows the default branch, and loadFrom also writes it into the field when
    // the document has no branch.
    edGitBranch = gitField("&Branch:", "edGitBranch", kDefaultBranch);
    edGitFolder = gitField("&Folder:", "edGitFolder", "the repository's root");
    edGitAuthorName = gitField("Author &name:", "edGitAuthorName", "from your Git configuration");
    edGitAuthorEmail = gitField("Author &e-mail:", "edGitAuthorEmail", "from your Git configuration");
    edGitToken = secretField("edGitToken");
    edGitToken->setPlaceholderText("HTTPS only; kept in your password store");
    gitForm->addRow("Access &token:", edGitToken);
    col->addWidget(gbGit);

    gbSftp = new QGroupBox("SSH Login and Host Keys");
    gbSftp->setObjectName("gbSftp");
    auto* sshForm = new QFormLayout(gbSftp);
    edPort = new QSpinBox;
    edPort->setObjectName("edPort");
    // The full TCP port range, starting at SSH's usual 22 until loadFrom sets the stored port.
    edPort->setRange(1, 65535);
    edPort->setValue(22);
    sshForm->addRow("Port:", edPort);
    edKeyFile = pathRow(sshForm, "Key file:", "edKeyFile", btKeyFile, "Choose key file");
    edPassphrase = secretField("edPassphrase");
    sshForm->addRow("Key passphrase:", edPassphrase);
    edKnownHosts = pathRow(sshForm, "Known hosts:", "edKnownHosts", btKnownHosts, "Choose known-hosts file");
    edKnownHosts->setPlaceholderText("besides ~/.ssh/known_hosts");
    col->addWidget(gbSftp);

    gbFolder = new QGroupBox("Local Folder Upload Setting");
    gbFolder->setObjectName("gbFolder");
    auto* folderCol = new QVBoxLayout(gbFolder);
    btSetFolder = new QPushButton("Set Folder");
    btSetFolder->setObjectName("btSetFolder");
    lbFolder = new QLabel(kNotSet);
    lbFolder->setObjectName("lbFolder");
    lbFolder->setTextInteractionFlags(Qt::TextSelectableByMouse);
    folderCol->addWidget(btSetFolder, 0, Qt::AlignLeft);
    folderCol->addWidget(lbFolder);
    col->addWidget(gbFolder);
    col->addStretch(1);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    btOk = new QPushButton("&Ok");
    btOk->setDefault(true);
    btCancel = new QPushButton("&Cancel");
    buttons->addWidget(btOk);
    buttons->addWidget(btCancel);
    col->addLayout(buttons);

    connect(btOk, &QPushButton::clicked, this, &QDialog::accept);
    connect(btCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(cbUploadMode, &QComboBox::currentIndexChanged, this, &UploadDialog::modeChanged);
    connect(btSetFolder, &QPushButton::clicked, this, &UploadDialog::chooseLocalFolder);
    connect(btKeyFile, &QPushButton::clicked, this, [this] { chooseFile(edKeyFile, "Key File"); });
    connect(btKnownHosts, &QPushButton::clicked, this, [this] { chooseFile(edKnownHosts, "Known Hosts File"); });
    // FTPS runs its data connections passively (see the upload's FTP client), so the
    // passive box says nothing while FTPS is chosen.
    connect(cbFtps, &QCheckBox::toggled, this, [this](bool on) { cbPassive->setEnabled(!on); });
    // Called directly because the combo already sits at position 0, so no currentIndexChanged
    // arrives to set up the groups the first time.
    modeChanged(0);
    setMinimumWidth(380);
}

void UploadDialog::loadFrom(const UploadSettings& s, const FtpConnectionOptions& connection)
{
    // Any mode other than local folder or Git, unknown values included, lands on FTP. An FTP mode
    // whose connection has sftp set then moves to the SFTP position, while a Git mode stays on Git
    // even when sftp is set.
    int mode = s.mode == kUploadLocalFolder ? kUploadLocalFolder : s.mode == kUploadGit ? kGitIndex : kUploadFTP;
    if (mode == kUploadFTP && connection.sftp)
        mode = kSftpIndex;
    cbUploadMode->setCurrentIndex(mode);
    // Called here as well because setCurrentIndex signals only a change, so reloading with the
    // same mode would otherwise skip it.
    modeChanged(mode);
    edServer->setText(QString::fromStdString(s.server));
    edDirectory->setText(QString::fromStdString(s.directory));
    edName->setText(QString::fromStdString(s.login));
    const bool git = s.mode == kUploadGit;
    // The document has a single password slot, which holds the access token in Git mode; only one
    // of the two fields receives it, and the other is cleared.
    edPassword->setText(git ? QString() : QString::fromStdString(s.password));
    edGitToken->setText(git ? QString::fromStdString(s.password) : QString());
    edGitUrl->setText(QString::fromStdString(s.git.url));
    // An empty stored branch is shown as the default, and storeInto turns the default back into an
    // empty string, so the value round-trips.
    edGitBranch->setText(QString::fromStdString(s.git.branch.empty() ? kDefaultBranch : s.git.branch));
    edGitFolder->setText(QString::fromStdString(s.git.folder));
    // An author the document does not name is the user's Git identity.
    const GitIdentity stored = parseGitAuthor(s.git.author);
    // The user's identity is looked up only when at least one part is missing, and each missing
    // part is then filled on its own.
    const GitIdentity user = stored.name.empty() || stored.email.empty() ? userGitIdentity() : GitIdentity{};
    edGitAuthorName->setText(QString::fromStdString(stored.name.empty() ? user.name : stored.name));
    edGitAuthorEmail->setText(QString::fromStdString(stored.email.empty() ? user.email : stored.email));
    lbFolder->setText(s.localFolder.empty() ? QString(kNotSet) : QString::fromStdString(s.localFolder));
    cbFtps->setChecked(connection.explicitTls);
    cbPassive->setChecked(connection.passive);
    // Set here too, since toggled fires only when cbFtps actually changes state.
    cbPassive->setEnabled(!connection.explicitTls);
    edPort->setValue(connection.sshPort);
    edKeyFile->setText(QString::fromStdString(connection.keyFile));
    edPassphrase->setText(QString::fromStdString(connection.keyPassphrase));
    edKnownHosts->setText(QString::fromStdString(connection.knownHostsFile));
}

void UploadDialog::storeInto(UploadSettings& s, FtpConnectionOptions& connection) const
{
    const int index = cbUploadMode->currentIndex();
    s.mode = index == kUploadLocalFolder ? kUploadLocalFolder : index == kGitIndex ? kUploadGit : kUploadFTP;
    // In local-folder and Git modes the sftp flag is left untouched, so switching away and back
    // keeps the earlier FTP or SFTP choice.
    if (index != kUploadLocalFolder && index != kGitIndex)
        connection.sftp = index == kSftpIndex;
    s.server = edServer->text().trimmed().toStdString();
    s.directory = edDirectory->text().trimmed().toStdString();
    // Login, password and passphrase are stored exactly as typed; only addresses, paths, names and
    // the branch are trimmed.
    s.login = edName->text().toStdString();
    s.password = (index == kGitIndex ? edGitToken : edPassword)->text().toStdString();
    s.git.url = edGitUrl->text().trimmed().toStdString();
    const std::string branch = edGitBranch->text().trimmed().toStdString();
    // Typing the default branch, gh-pages, stores the same empty string as a blank field, and
    // loadFrom shows it as gh-pages again.
    s.git.branch = branch == kDefaultBranch ? std::string() : branch;
    s.git.folder = edGitFolder->text().trimmed().toStdString();
    // The author is kept only where it differs from the user's Git identity.
    GitIdentity author{edGitAuthorName->text().trimmed().toStdString(), edGitAuthorEmail->text().trimmed().toStdString()};
    const GitIdentity user = userGitIdentity();
    // Each part is compared on its own. If the user identity is A with a@x, then entering A with
    // b@y keeps only the e-mail b@y.
    if (author.name == user.name)
        author.name.clear();
    if (author.email == user.email)
        author.email.clear();
    s.git.author = formatGitAuthor(author);
    // The placeholder text is the only marker of an unset folder, so it maps back to an empty
    // path.
    s.localFolder = lbFolder->text() == kNotSet ? std::string() : lbFolder->text().toStdString();
    connection.explicitTls = cbFtps->isChecked();
    connection.passive = cbPassive->isChecked();
    connection.sshPort = edPort->value();
    connection.keyFile = edKeyFile->text().trimmed().toStdString();
    connection.keyPassphrase = edPassphrase->text().toStdString();
    connection.knownHostsFile = edKnownHosts->text().trimmed().toStdString();
}

void UploadDialog::modeChanged(int index)
{
    // The FTPS and passive options apply to FTP only, so they are hidden when SFTP is chosen.
    gbFtp->setVisible(index != kUploadLocalFolder && index != kGitIndex);
    gbFtp->setTitle(index == kSftpIndex ? "SFTP Settings" : "FTP Settings");
    cbFtps->setVisible(index != kSftpIndex);
    cbPassive->setVisible(index != kSftpIndex);
    gbGit->setVisible(index == kGitIndex);
    // Git over SSH logs in and checks host keys as SFTP does; the port is in the address.
    gbSftp->setVisible(index == kSftpIndex || index == kGitIndex);
    edPort->setVisible(index == kSftpIndex);
    edKeyFile->setPlaceholderText(index == kGitIndex ? "none: your SSH agent, then ~/.ssh/id_ed25519 ..."
                                                     : "none: the password, or without one your SSH agent");
    // Hiding a form field leaves its label showing, so the port's label is found through the form
    // and hidden along with it.
    if (auto* form = qobject_cast<QFormLayout*>(gbSftp->layout()))
        if (QWidget* label = form->labelForField(edPort))
            label->setVisible(index == kSftpIndex);
    gbFolder->setVisible(index == kUploadLocalFolder);
}

void UploadDialog::chooseLocalFolder()
{
    // The placeholder text is never offered to the chooser as a starting folder.
    const QString start = lbFolder->text() == kNotSet ? QString() : lbFolder->text();
    const QString folder = askFolder(this, "Upload Folder", start);
    // An empty answer means nothing was chosen, and the current folder stays.
    if (!folder.isEmpty())
        lbFolder->setText(folder);
}

void UploadDialog::chooseFile(QLineEdit* field, const QString& title)
{
    const QString current = field->text().trimmed();
    // When the field is empty, the chooser opens in .ssh under the home directory.
    const QString start = current.isEmpty() ? QDir::homePath() + "/.ssh" : current;
    FileQuestion q;
    q.kind = FileQuestion::Kind::Open;
    q.parent = this;
    q.caption = title;
    q.directory = start;
    const QString file = dialogs().chooseFile(q).path;
    // An empty path means nothing was chosen, and the field is left as it was.
    if (!file.isEmpty())
        field->setText(file);
}

} // namespace brevora
