#pragma once
// UploadDialog, the "Upload Settings" dialog: the upload mode, the FTP server with its
// directory, login name and password (shown as asterisks), how the server is reached
// (FTPS, passive data connections), and the folder of the local-folder mode. The mode
// "SFTP" uses the same server fields, with the SSH port, a key file and its passphrase,
// and a known-hosts file of the user's choice; the document keeps mode 0 (FTP) for it,
// the choice of SFTP is kept with the server's connection options. The mode "Git"
// publishes to a branch of a Git repository: its address, branch, folder inside it and
// the commits' author (by default the user's Git identity), kept in the document; the
// access token for HTTPS in the password field; for SSH the key file and known-hosts
// file of the SSH group, kept with the repository's connection options.
#include "model/Document.h"
#include "publish/FtpUploadTarget.h"

#include <QDialog>
#include <functional>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;

namespace brevora {

class UploadDialog : public QDialog {
    Q_OBJECT
public:
    explicit UploadDialog(QWidget* parent = nullptr);

    // Indexes of "SFTP" and "Git" in the upload-mode list.
    static constexpr int kSftpIndex = 2;
    static constexpr int kGitIndex = 3;

    // Shows the settings; a mode outside the list shows "FTP".
    void loadFrom(const UploadSettings& settings, const FtpConnectionOptions& connection);
    // Takes the controls back. The connection's CA file and timeouts are left as they are,
    // and so is the SFTP choice in the local-folder mode.
    void storeInto(UploadSettings& settings, FtpConnectionOptions& connection) const;

    QComboBox* cbUploadMode = nullptr;
    QGroupBox* gbFtp = nullptr;
    QLineEdit* edServer = nullptr;
    QLineEdit* edDirectory = nullptr;
    QLineEdit* edName = nullptr;
    QLineEdit* edPassword = nullptr;
    QCheckBox* cbFtps = nullptr;
    QCheckBox* cbPassive = nullptr;
    QGroupBox* gbSftp = nullptr;
    QSpinBox* edPort = nullptr;
    QLineEdit* edKeyFile = nullptr;
    QPushButton* btKeyFile = nullptr;
    QLineEdit* edPassphrase = nullptr;
    QLineEdit* edKnownHosts = nullptr;
    QPushButton* btKnownHosts = nullptr;
    QGroupBox* gbGit = nullptr;
    QLineEdit* edGitUrl = nullptr;
    QLineEdit* edGitBranch = nullptr;
    QLineEdit* edGitFolder = nullptr;
    QLineEdit* edGitAuthorName = nullptr;
    QLineEdit* edGitAuthorEmail = nullptr;
    QLineEdit* edGitToken = nullptr;
    QGroupBox* gbFolder = nullptr;
    QPushButton* btSetFolder = nullptr;
    QLabel* lbFolder = nullptr;
    QPushButton* btOk = nullptr;
    QPushButton* btCancel = nullptr;

    static constexpr const char* kNotSet = "[not set]";
    static constexpr const char* kDefaultBranch = "gh-pages";

private:
    void modeChanged(int index);
    void chooseLocalFolder();
    void chooseFile(QLineEdit* field, const QString& title);
};

} // namespace brevora
