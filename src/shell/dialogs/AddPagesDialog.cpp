/*
 * Builds the "Add Pages" dialog: an edit for the page count and a combo for the master page, above
 * OK and Cancel. Callers fill the combo with setMasterPages before running the dialog, then read
 * count and masterIndex after it closes. Both readers turn bad input into 0 rather than failing.
 */
#include "shell/dialogs/AddPagesDialog.h"

#include "shell/dialogs/DialogParts.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace brevora {

AddPagesDialog::AddPagesDialog(QWidget* parent) : QDialog(parent)
{
    setObjectName("frmAddPages");
    setWindowTitle("Add Pages");
    lbInsert = new QLabel("&Insert");
    edCount = new QLineEdit("1");
    edCount->setObjectName("edCount");
    edCount->setAccessibleName("Insert page(s)");
    // The buddy lets the label's Alt shortcut move focus to the count edit.
    lbInsert->setBuddy(edCount);
    lbPages = new QLabel("page(s)");
    lbMaster = new QLabel("&Master Page:");
    cbMaster = new QComboBox;
    cbMaster->setObjectName("cbMaster");
    lbMaster->setBuddy(cbMaster);

    auto* col = new QVBoxLayout(this);
    auto* countRow = new QHBoxLayout;
    countRow->addWidget(lbInsert);
    countRow->addWidget(edCount);
    countRow->addWidget(lbPages);
    countRow->addStretch();
    col->addLayout(countRow);
    col->addWidget(lbMaster);
    col->addWidget(cbMaster);
    addOkCancel(*this, *col);
}

void AddPagesDialog::setMasterPages(const QStringList& names)
{
    // "none" always comes first, so a master page of that name keeps its own place.
    cbMaster->clear();
    // "none" goes in at index 0, so a master page listed i-th sits at index i.
    cbMaster->addItem("none");
    cbMaster->addItems(names);
    cbMaster->setCurrentIndex(0);
}

int AddPagesDialog::count() const
{
    bool ok = false;
    // For example " 5 " gives 5, while "abc", "-3" and "0" each give 0.
    const int n = edCount->text().trimmed().toInt(&ok);
    return ok && n > 0 ? n : 0;
}

// An empty combo has index -1, which is read as 0, "none".
int AddPagesDialog::masterIndex() const { return std::max(0, cbMaster->currentIndex()); }

} // namespace brevora
