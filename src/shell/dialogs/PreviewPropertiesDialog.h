#pragma once
// "Browser Preview Properties": the list of browser programs and the one previews use.
#include "publish/BrowserPreview.h"

#include <QDialog>
#include <functional>

class QLabel;
class QListWidget;
class QPushButton;

namespace brevora {

struct Preferences;

class PreviewPropertiesDialog : public QDialog {
    Q_OBJECT
public:
    explicit PreviewPropertiesDialog(QWidget* parent = nullptr);

    // Fills the list with the stored browser entries.
    void loadFrom(const Preferences& p);
    // Stores the first four entries as browser1 to browser4, the rest empty.
    void storeInto(Preferences& p) const;
    const BrowserList& browserList() const { return list_; }

    QLabel* previewWithLabel = nullptr;
    QLabel* lbDefault = nullptr;
    QLabel* browsersLabel = nullptr;
    QListWidget* browserListBox = nullptr;
    QPushButton* btnAdd = nullptr;
    QPushButton* btnDefault = nullptr;
    QPushButton* btnRemove = nullptr;
    QPushButton* btnCancel = nullptr;
    QPushButton* btnOk = nullptr;

    void addBrowser();
    void makeBrowserDefault();
    void removeBrowser();

private:
    void showList();
    void updateButtons();

    BrowserList list_;
};

} // namespace brevora
