#pragma once
// "Browser Preview Properties": the list of browser programs and the one previews use.
#include "publish/BrowserPreview.h"

#include <QDialog>
#include <functional>

class QLabel;
class QListWidget;
class QPushButton;

namespace brevora {

struct PreferencesClass;

class TfrmPreviewProperties : public QDialog {
    Q_OBJECT
public:
    explicit TfrmPreviewProperties(QWidget* parent = nullptr);

    // Fills the list with the stored browser entries.
    void loadFrom(const PreferencesClass& p);
    // Stores the first four entries as browser1 to browser4, the rest empty.
    void storeInto(PreferencesClass& p) const;
    const BrowserList& browserList() const { return list_; }

    QLabel* Label1 = nullptr;
    QLabel* lbDefault = nullptr;
    QLabel* Label2 = nullptr;
    QListWidget* ListBox1 = nullptr;
    QPushButton* btnAdd = nullptr;
    QPushButton* btnDefault = nullptr;
    QPushButton* btnRemove = nullptr;
    QPushButton* btnCancel = nullptr;
    QPushButton* btnOk = nullptr;

    void btnAddClick();
    void btnDefaultClick();
    void btnRemoveClick();

private:
    void showList();
    void updateButtons();

    BrowserList list_;
};

} // namespace brevora
