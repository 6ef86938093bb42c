#pragma once
// WelcomeDialog, the welcome dialog: the recent documents that still exist, and the
// "Intro", "New Document", "Open Document" and "Close" commands.
#include <QDialog>
#include <QStringList>

class QListWidget;
class QCheckBox;
class QPushButton;

namespace brevora {

class WelcomeDialog : public QDialog {
    Q_OBJECT
public:
    WelcomeDialog(const QString& settingsFile, QWidget* parent = nullptr);

    QListWidget* lbRecent = nullptr;
    QStringList recentPaths; // the full paths, parallel to the list
    QCheckBox* cbShowAtStartup = nullptr;
    QPushButton* btIntro = nullptr;
    QPushButton* btNew = nullptr;
    QPushButton* btOpen = nullptr;
    QPushButton* btOpenRecent = nullptr;
    QPushButton* btClose = nullptr;

    // Fills the list from the recent documents of the preferences (doc1..doc5) that exist.
    void fillRecent();

    static constexpr const char* kOpenFilter =
        "Brevora Document|*.bvd|Brevora Backup Document|*.bkp|All files (*.*)|*.*";

signals:
    void introRequested();
    void newRequested();
    void openRequested(const QString& path);

protected:
    void showEvent(QShowEvent* e) override;

private:
    void openChosen();
    QString settingsFile_;
};

} // namespace brevora
