// The "List Box" tab: a list's name, size, multiple choice and its entries in a grid of
// "Choice", "Value" and "X" (the selected entry), edited through the "Choice" dialog.
#include "builder/notation/NameValueList.h"
#include "canvas/DialogRunner.h"
#include "model/PageObjects.h"
#include "shell/dialogs/ChoiceDialog.h"
#include "shell/dialogs/DialogParts.h"
#include "shell/palettes/PropertyGeometry.h"
#include "shell/palettes/PropertyTabs.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace brevora {

namespace {

// Column indices of the grid; write and addOrEdit read cells back through these, so the header
// labels must stay in this order.
enum Column { kChoice = 0, kValue = 1, kMark = 2 };

// Returns the text of a cell, or an empty string when the cell has no item, as in a row just added
// by setRowCount before setRow fills it.
QString cell(const QTableWidget* g, int row, int column)
{
    const QTableWidgetItem* i = g->item(row, column);
    return i ? i->text() : QString();
}

// Each cell gets a new item that cannot be edited in place, so every change goes through the
// Choice dialog; the grid takes the item and replaces any item already at that place.
void setCell(QTableWidget* g, int row, int column, const QString& text)
{
    auto* i = new QTableWidgetItem(text);
    i->setFlags(i->flags() & ~Qt::ItemIsEditable);
    g->setItem(row, column, i);
}

// The mark column holds exactly "X" for the selected entry and empty text otherwise, and write
// compares against "X".
void setRow(QTableWidget* g, int row, const QString& choice, const QString& value, bool marked)
{
    setCell(g, row, kChoice, choice);
    setCell(g, row, kValue, value);
    setCell(g, row, kMark, marked ? "X" : "");
}

} // namespace

PropertyListBoxTab::PropertyListBoxTab(PropertyPalette& palette) : PropertyTab(palette, "List Box")
{
    auto* col = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    edName = new QLineEdit;
    edName->setObjectName("edListName");
    form->addRow("Name:", edName);
    edSize = new QLineEdit;
    edSize->setObjectName("edListSize");
    form->addRow("Size:", edSize);
    cbMultiple = new QCheckBox("Multiple");
    cbMultiple->setObjectName("cbMultiple");
    form->addRow(cbMultiple);
    col->addLayout(form);
    grid = new QTableWidget(0, 3);
    grid->setObjectName("grid");
    grid->setAccessibleName("Choices");
    grid->setHorizontalHeaderLabels({"Choice", "Value", "X"});
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->verticalHeader()->hide();
    grid->horizontalHeader()->setStretchLastSection(false);
    grid->setColumnWidth(kMark, 24);
    col->addWidget(grid, 1);
    auto* buttons = new QHBoxLayout;
    btAdd = toolButton("btAdd", "+", "Add Choice", false);
    btEdit = toolButton("btEdit", "...", "Edit Choice", false);
    btDelete = toolButton("btDelete", "-", "Delete Choice", false);
    btUp = toolButton("btUp", "^", "Move Up", false);
    btDown = toolButton("btDown", "v", "Move Down", false);
    for (QToolButton* b : {btAdd, btEdit, btDelete, btUp, btDown})
        buttons->addWidget(b);
    buttons->addStretch();
    col->addLayout(buttons);

    // Text fields write through watch, so they reach the list only when editing finishes with
    // modified text; the check box writes at once, but only while writing() is true, so fill's
    // setChecked does not write back.
    watch(edName, [this] { write(); });
    watch(edSize, [this] { write(); });
    connect(cbMultiple, &QCheckBox::toggled, this, [this] {
        if (writing())
            write();
    });
    connect(btAdd, &QToolButton::clicked, this, [this] { addOrEdit(true); });
    connect(btEdit, &QToolButton::clicked, this, [this] { addOrEdit(false); });
    connect(grid, &QTableWidget::cellDoubleClicked, this, [this] { addOrEdit(false); });
    connect(btDelete, &QToolButton::clicked, this, &PropertyListBoxTab::removeRow);
    connect(btUp, &QToolButton::clicked, this, [this] { moveRow(-1); });
    connect(btDown, &QToolButton::clicked, this, [this] { moveRow(1); });
}

// A target that is not a FormList disables the tab. Rows are rebuilt from list->items on each
// fill; selectedItem is one-based and 0 marks no row, so with selectedItem 2 only row 1 gets "X".
void PropertyListBoxTab::fill(const PropertyTarget& t)
{
    const auto* list = as<FormList>(t.box);
    setEnabled(list != nullptr);
    if (!list)
        return;
    show(edName, QString::fromStdString(list->name));
    show(edSize, QString::number(list->size));
    cbMultiple->setChecked(list->multiple);
    // The current row is restored after the rebuild if it still exists, so the same entry stays
    // current after an edit; if the list got shorter than that row, no row is made current.
    const int current = grid->currentRow();
    grid->setRowCount(int(list->items.size()));
    for (int r = 0; r < int(list->items.size()); ++r) {
        // "choice=value": the choice is the text before the first "=".
        const NameValue item = splitNameValue(list->items[std::size_t(r)]);
        setRow(grid, r, QString::fromUtf8(item.name.data(), qsizetype(item.name.size())),
               QString::fromUtf8(item.value.data(), qsizetype(item.value.size())), r + 1 == list->selectedItem);
    }
    if (current >= 0 && current < grid->rowCount())
        grid->setCurrentCell(current, 0);
}

// The whole grid goes back to the list: each row becomes "choice=value", and the last row marked
// "X" sets selectedItem to its one-based index, 0 if none. Rows (Red, 1, X) and (Blue, 2, empty)
// give items {"Red=1", "Blue=2"} and selectedItem 1.
void PropertyListBoxTab::write()
{
    const PropertyTarget& t = target();
    auto* list = as<FormList>(t.box);
    if (!list)
        return;
    // Clearing the modified flags first keeps the watch hooks from writing the same text a second
    // time.
    edName->setModified(false);
    edSize->setModified(false);
    std::vector<std::string> items;
    int selected = 0;
    for (int r = 0; r < grid->rowCount(); ++r) {
        items.push_back((cell(grid, r, kChoice) + "=" + cell(grid, r, kValue)).toStdString());
        if (cell(grid, r, kMark) == "X")
            selected = r + 1;
    }
    editTarget(t, [&](EditSession::Edit&) {
        list->name = edName->text().toStdString();
        // A size text with no leading number stores 1.
        list->size = leadingNumber(edSize->text()).value_or(1);
        list->multiple = cbMultiple->isChecked();
        list->items = std::move(items);
        list->selectedItem = selected;
    });
}

// With add the dialog opens with empty fields; otherwise it opens with the current row, and
// without a current row nothing happens.
void PropertyListBoxTab::addOrEdit(bool add)
{
    if (!as<FormList>(target().box))
        return;
    int row = grid->currentRow();
    if (!add && row < 0)
        return;
    auto& dlg = ownedDialog<ChoiceDialog>(*host().hostWidget());
    if (add)
        dlg.preset({}, {}, false);
    else
        dlg.preset(cell(grid, row, kChoice), cell(grid, row, kValue), cell(grid, row, kMark) == "X");
    // Nothing changes if the dialog is cancelled or the target object was removed while it was
    // open.
    if (dialogs().exec(dlg) != QDialog::Accepted || !target().alive())
        return;
    if (add) {
        // An empty first row is filled before a new row is added.
        const bool emptyFirst = grid->rowCount() > 0 && cell(grid, 0, kChoice).isEmpty() && cell(grid, 0, kValue).isEmpty();
        // With an empty first row, a new choice fills row 0; otherwise a row is appended at index
        // rowCount, so three rows give row 3.
        row = emptyFirst ? 0 : grid->rowCount();
        if (!emptyFirst)
            grid->setRowCount(row + 1);
    }
    // A marked choice first clears every mark. Unmarking one row leaves the marks of other rows as
    // they are.
    const bool marked = dlg.cbSelected->isChecked();
    // One row at most carries the mark.
    if (marked)
        for (int r = 0; r < grid->rowCount(); ++r)
            setCell(grid, r, kMark, "");
    setRow(grid, row, dlg.edChoice->text(), dlg.mValue->toPlainText(), marked);
    grid->setCurrentCell(row, 0);
    write();
}

// Deletes the current row and writes the list. If the deleted row carried the mark, selectedItem
// becomes 0.
void PropertyListBoxTab::removeRow()
{
    const int row = grid->currentRow();
    if (row < 0 || !as<FormList>(target().box))
        return;
    grid->removeRow(row);
    write();
}

// by is -1 for up and 1 for down; the bounds check keeps the first row from moving up and the last
// from moving down.
void PropertyListBoxTab::moveRow(int by)
{
    const int row = grid->currentRow();
    const int to = row + by;
    if (row < 0 || to < 0 || to >= grid->rowCount() || !as<FormList>(target().box))
        return;
    // Both items are taken out before either is put back, so setItem never replaces an item that
    // still has to be placed. The mark moves with its row, so selectedItem follows the entry.
    for (int c = 0; c < 3; ++c) {
        QTableWidgetItem* a = grid->takeItem(row, c);
        QTableWidgetItem* b = grid->takeItem(to, c);
        grid->setItem(row, c, b);
        grid->setItem(to, c, a);
    }
    grid->setCurrentCell(to, 0);
    write();
}

} // namespace brevora
