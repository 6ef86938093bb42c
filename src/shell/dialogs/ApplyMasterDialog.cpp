/*
 * Builds the "Apply MasterPage" dialog: a list with "None" first and then the master pages' names,
 * above OK and Cancel. setMasterPages fills the list before the dialog runs, and choice reads the
 * chosen row after it closes.
 */
#include "shell/dialogs/ApplyMasterDialog.h"

#include "shell/dialogs/DialogParts.h"

#include <QLabel>
#include <QListWidget>
#include <QVBoxLayout>

namespace brevora {

ApplyMasterDialog::ApplyMasterDialog(QWidget* parent) : QDialog(parent)
{
    setObjectName("frmApplyMaster");
    setWindowTitle("Apply MasterPage");
    lbMasters = new QLabel("&Master Pages:");
    lbMasterPages = new QListWidget;
    lbMasterPages->setObjectName("lbMasterPages");
    lbMasters->setBuddy(lbMasterPages);
    auto* col = new QVBoxLayout(this);
    col->addWidget(lbMasters);
    col->addWidget(lbMasterPages, 1);
    addOkCancel(*this, *col);
    // Double-clicking an entry accepts the dialog at once, as if OK had been pressed.
    connect(lbMasterPages, &QListWidget::itemDoubleClicked, this, &QDialog::accept);
}

void ApplyMasterDialog::setMasterPages(const QStringList& names)
{
    lbMasterPages->clear();
    lbMasterPages->addItem("None");
    lbMasterPages->addItems(names);
    lbMasterPages->setCurrentRow(0);
}

// With no row current, currentRow is -1, and the result is read as 0, "None".
int ApplyMasterDialog::choice() const { return std::max(0, lbMasterPages->currentRow()); }

} // namespace brevora
