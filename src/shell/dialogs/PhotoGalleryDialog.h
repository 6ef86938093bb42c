#pragma once
// PhotoGalleryDialog, the "Photo Gallery" wizard: four steps on hidden tabs (welcome, the
// master page, the folder of photos, the link to the originals) before "Make Photo
// Gallery" runs.
#include <QDialog>
#include <QStringList>

class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QStackedWidget;
class QGroupBox;

namespace brevora {

class Messenger;

class PhotoGalleryDialog : public QDialog {
    Q_OBJECT
public:
    explicit PhotoGalleryDialog(QWidget* parent = nullptr);

    // Lists the master pages in MasterList, empties the folder and starts at the first step.
    void setup(const QStringList& masterPages, Messenger& ui);

    int step() const; // 0 to 3
    // The master page chosen: its position in MasterList, -1 for none.
    int masterIndex() const;
    QString folder() const;
    bool linkOriginal() const;

    QStackedWidget* tabs = nullptr;
    QListWidget* MasterList = nullptr;
    QLineEdit* edDir = nullptr;
    QGroupBox* rbPhotoLink = nullptr;
    QRadioButton* rbNo = nullptr;
    QRadioButton* rbYes = nullptr;
    QPushButton* welcomeNextButton = nullptr;
    QPushButton* masterNextButton = nullptr;
    QPushButton* btBrowse = nullptr;
    QPushButton* folderNextButton = nullptr;
    QPushButton* folderBackButton = nullptr;
    QPushButton* btFinish = nullptr;
    QPushButton* linksBackButton = nullptr;
    QPushButton* btCancel = nullptr;

private:
    void next();
    void back();
    void browse();
    Messenger* ui_ = nullptr;
};

} // namespace brevora
