#pragma once
// ApplyMasterDialog, "Apply MasterPage": the master page to apply to the current page, or
// "None" to apply none.
#include <QDialog>

class QLabel;
class QListWidget;

namespace brevora {

class ApplyMasterDialog : public QDialog {
    Q_OBJECT
public:
    explicit ApplyMasterDialog(QWidget* parent = nullptr);

    // Lists "None" and then the master pages' names (numbered 0, -1, -2 ...), "None" chosen.
    void setMasterPages(const QStringList& names);
    // 0 for "None", i for the master page listed i-th.
    int choice() const;

    QLabel* lbMasters = nullptr;
    QListWidget* lbMasterPages = nullptr;
};

} // namespace brevora
