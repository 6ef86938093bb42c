#pragma once
// AddPagesDialog, "Add Pages": how many ordinary pages to add at the end of the document and
// the master page to apply to them.
#include <QDialog>

class QComboBox;
class QLabel;
class QLineEdit;

namespace brevora {

class AddPagesDialog : public QDialog {
    Q_OBJECT
public:
    explicit AddPagesDialog(QWidget* parent = nullptr);

    // More pages than this are not added at once.
    static constexpr int kMaxPages = 999;

    // Lists "none" and then the master pages' names (numbered 0, -1, -2 ...), "none"
    // chosen.
    void setMasterPages(const QStringList& names);
    // The count typed: 0 for text that is not a number or a negative number.
    int count() const;
    // 0 for "none", i for the master page listed i-th.
    int masterIndex() const;

    QLabel* lbInsert = nullptr;
    QLineEdit* edCount = nullptr;
    QLabel* lbPages = nullptr;
    QLabel* lbMaster = nullptr;
    QComboBox* cbMaster = nullptr;
};

} // namespace brevora
