/*
 * Builds the Upload Settings dialog: a mode combo, an FTP group and a local-folder group, of which
 * modeChanged shows one. loadFrom copies the settings and connection options into the widgets, and
 * storeInto reads them back. The chosen folder lives only in lbFolder's text, where kNotSet stands
 * for an empty folder. Ticking FTPS disables the passive box.
 */
#include "shell/UploadDialog.h"

#include "shell/FileDialogs.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace brevora {

TfrmUpload::TfrmUpload(QWidget* parent) : QDialog(parent)
{
    setObjectName("frmUpload");
    setWindowTitle("Upload Settings");
    auto* col = new QVBoxLayout(this);

    auto* modeRow = new QHBoxLayout;
    modeRow->addWidget(new QLabel("Upload mode:"));
    cbUploadMode = new QComboBox;
    cbUploadMode->setObjectName("cbUploadMode");
    cbUploadMode->addItems({"FTP", "Local Folder"});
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
    edPassword = new QLineEdit;
    edPassword->setObjectName("edPassword");
    edPassword->setEchoMode(QLineEdit::Password);
    // One asterisk for every character, whatever the style would show.
    edPassword->setStyleSheet("lineedit-password-character: 42");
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
    connect(cbUploadMode, &QComboBox::currentIndexChanged, this, &TfrmUpload::modeChanged);
    connect(btSetFolder, &QPushButton::clicked, this, &TfrmUpload::setFolderClick);
    // FTPS runs its data connections passively (see the upload's FTP client), so the
    // passive box says nothing while FTPS is chosen.
    connect(cbFtps, &QCheckBox::toggled, this, [this](bool on) { cbPassive->setEnabled(!on); });
    // The items were added before the connection, so no index signal set the groups; this sets
    // them for the first mode.
    modeChanged(0);
    setMinimumWidth(380);
}

void TfrmUpload::loadFrom(const UploadSettings& s, const FtpConnectionOptions& connection)
{
    // Example: a mode of 5 with the two modes listed falls back to FTP.
    const int mode = s.mode >= 0 && s.mode < cbUploadMode->count() ? s.mode : kUploadFTP;
    cbUploadMode->setCurrentIndex(mode);
    // Called directly because setCurrentIndex emits no signal when the index is already the one
    // shown, and then the groups would keep their old visibility.
    modeChanged(mode);
    edServer->setText(QString::fromStdString(s.server));
    edDirectory->setText(QString::fromStdString(s.directory));
    edName->setText(QString::fromStdString(s.login));
    edPassword->setText(QString::fromStdString(s.password));
    lbFolder->setText(s.localFolder.empty() ? QString(kNotSet) : QString::fromStdString(s.localFolder));
    cbFtps->setChecked(connection.explicitTls);
    cbPassive->setChecked(connection.passive);
    // setChecked fires toggled only on a change, so the passive box's enabled state is set here
    // explicitly.
    cbPassive->setEnabled(!connection.explicitTls);
}

void TfrmUpload::storeInto(UploadSettings& s, FtpConnectionOptions& connection) const
{
    // currentIndex is -1 only if the combo has no items; FTP is used then.
    s.mode = cbUploadMode->currentIndex() < 0 ? kUploadFTP : cbUploadMode->currentIndex();
    // Server and directory are trimmed, while login and password are kept exactly as typed.
    s.server = edServer->text().trimmed().toStdString();
    s.directory = edDirectory->text().trimmed().toStdString();
    s.login = edName->text().toStdString();
    s.password = edPassword->text().toStdString();
    // The kNotSet text maps back to an empty folder.
    s.localFolder = lbFolder->text() == kNotSet ? std::string() : lbFolder->text().toStdString();
    connection.explicitTls = cbFtps->isChecked();
    connection.passive = cbPassive->isChecked();
}

void TfrmUpload::modeChanged(int index)
{
    // Any index other than the local-folder one shows the FTP group.
    gbFtp->setVisible(index != kUploadLocalFolder);
    gbFolder->setVisible(index == kUploadLocalFolder);
}

void TfrmUpload::setFolderClick()
{
    // The folder picker opens with no start folder while none is set.
    const QString start = lbFolder->text() == kNotSet ? QString() : lbFolder->text();
    const QString folder = askFolder(this, "Upload Folder", start);
    // A cancelled picker returns empty and leaves the label as it was.
    if (!folder.isEmpty())
        lbFolder->setText(folder);
}

} // namespace brevora
