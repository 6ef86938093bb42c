/*
 * Builds the Table Setup dialog and runs it to ask for the size of a new table. The constructor
 * lays out the rows and columns fields, both preset to "2". It also adds width and height rows,
 * each with a pixels/percent unit box, and hides them. askTableSetup reuses the dialog already
 * parented to the owner's top window, or makes one, and resets both unit boxes to pixels. It then
 * runs the dialog modally and turns the two texts into a columns-by-rows size after checking their
 * range.
 */
#include "canvas/TableSetupDialog.h"

#include "canvas/DialogButtons.h"
#include "canvas/DialogRunner.h"
#include "canvas/HtmlEditorDialogs.h"
#include "model/Messenger.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace brevora {

TableSetupDialog::TableSetupDialog(QWidget* parent) : QDialog(parent)
{
    setObjectName("frmTable");
    setWindowTitle("Table Setup");
    auto* column = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    edRows = new QLineEdit("2");
    edRows->setObjectName("edRows");
    edColumns = new QLineEdit("2");
    edColumns->setObjectName("edColumns");
    form->addRow("Rows:", edRows);
    form->addRow("Columns:", edColumns);
    // Fills the two reference parameters with new widgets, puts each on its own form row and then
    // hides both rows; setRowVisible finds a row by its widget, so the widgets must be in the form
    // first.
    auto sizeRow = [form](const QString& caption, QLineEdit*& edit, QComboBox*& unit) {
        edit = new QLineEdit;
        unit = new QComboBox;
        unit->addItems({"pixels", "percent"});
        unit->setAccessibleName(caption + " unit");
        form->addRow(caption, edit);
        form->addRow(QString(), unit);
        form->setRowVisible(edit, false);
        form->setRowVisible(unit, false);
    };
    sizeRow("Table Width:", edWidth, cbWidthUnit);
    sizeRow("Table Height:", edHeight, cbHeightUnit);
    column->addLayout(form);
    column->addWidget(dialogButtons(this));
}

std::optional<QSize> askTableSetup(QWidget* owner, Messenger& messenger)
{
    QWidget* top = owner ? owner->window() : nullptr;
    // Only a direct child of the top window is reused, so repeated calls show the same dialog,
    // still holding the rows and columns typed last time.
    TableSetupDialog* dlg = top ? top->findChild<TableSetupDialog*>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
    // Without a top window the dialog has no parent to delete it, so this owner deletes it on
    // return; with one, the window keeps it for the next call.
    std::unique_ptr<TableSetupDialog> own;
    if (!dlg) {
        dlg = new TableSetupDialog(top);
        if (!top)
            own.reset(dlg);
    }
    dlg->cbWidthUnit->setCurrentIndex(0);
    dlg->cbHeightUnit->setCurrentIndex(0);
    if (dialogs().exec(*dlg) != QDialog::Accepted)
        return std::nullopt;
    // Text that is not a number counts as 0.
    const int rows = dlg->edRows->text().trimmed().toInt();
    const int columns = dlg->edColumns->text().trimmed().toInt();
    // For example "0", "" or "abc" all give 0 and return nothing, without a message.
    if (rows < 1 || columns < 1)
        return std::nullopt;
    // Each count is checked on its own against kMaxTableSize, so one count over the limit is
    // enough for the warning.
    if (rows > kMaxTableSize || columns > kMaxTableSize) {
        messenger.message("Table Setup",
                          "A table can have at most " + std::to_string(kMaxTableSize) + " rows and "
                              + std::to_string(kMaxTableSize) + " columns.",
                          MessageIcon::Warning);
        return std::nullopt;
    }
    // For example 3 rows by 5 columns give QSize(5, 3).
    return QSize(columns, rows);
}

} // namespace brevora
