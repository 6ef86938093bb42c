#pragma once
// TfrmUpload, the "Upload Settings" dialog: the upload mode, the FTP server with its
// directory, login name and password (shown as asterisks), how the server is reached
// (FTPS, passive data connections), and the folder of the local-folder mode.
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

namespace brevora {

class TfrmUpload : public QDialog {
    Q_OBJECT
public:
    explicit TfrmUpload(QWidget* parent = nullptr);

    // Shows the settings; a mode outside the list shows "FTP".
    void loadFrom(const UploadSettings& settings, const FtpConnectionOptions& connection);
    // Takes the controls back. The connection's CA file and timeouts are left as they are.
    void storeInto(UploadSettings& settings, FtpConnectionOptions& connection) const;

    QComboBox* cbUploadMode = nullptr;
    QGroupBox* gbFtp = nullptr;
    QLineEdit* edServer = nullptr;
    QLineEdit* edDirectory = nullptr;
    QLineEdit* edName = nullptr;
    QLineEdit* edPassword = nullptr;
    QCheckBox* cbFtps = nullptr;
    QCheckBox* cbPassive = nullptr;
    QGroupBox* gbFolder = nullptr;
    QPushButton* btSetFolder = nullptr;
    QLabel* lbFolder = nullptr;
    QPushButton* btOk = nullptr;
    QPushButton* btCancel = nullptr;

    static constexpr const char* kNotSet = "[not set]";

private:
    void modeChanged(int index);
    void setFolderClick();
};

} // namespace brevora
