/*
 * Edits extra HTML attribute text in one of two layouts of the same dialog: three labelled lines
 * for a box or a single tag, or a name/value grid for lists. Each edit call picks its layout with
 * showLines or showGrid and fills the controls from the stored text. It then runs the dialog
 * modally through dialogs() and converts the edited text back to stored form only when the dialog
 * is accepted. The grid's New and Edit buttons both use one child NameValueDialog, which is made
 * on first use.
 */
#include "shell/dialogs/ExtendedAttributesDialog.h"

#include "canvas/DialogRunner.h"
#include "model/StoredText.h"
#include "shell/dialogs/DialogParts.h"
#include "shell/dialogs/NameValueDialog.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace brevora {

namespace {

// A cell that was never set has no item, so it reads as empty instead of dereferencing null.
QString cellText(const QTableWidget* grid, int row, int column)
{
    const QTableWidgetItem* item = grid->item(row, column);
    return item ? item->text() : QString();
}

} // namespace

ExtendedAttributesDialog::ExtendedAttributesDialog(QWidget* parent) : QDialog(parent)
{
    setObjectName("frmExtended");
    setWindowTitle("Extended Attributes");

    auto line = [](QLabel*& label, QLineEdit*& edit, const QString& caption, const char* name) {
        label = new QLabel(caption);
        edit = new QLineEdit;
        edit->setObjectName(name);
        label->setBuddy(edit);
    };
    line(lbDiv, edDiv, "Extended attributes for <DIV> tag", "edDiv");
    line(lbDivStyle, edDivStyle, "Extended attributes for <DIV style> attribute", "edDivStyle");
    line(lbTag, edTag, "Extended attributes for ", "edTag");

    // Starts with one row, matching the single empty row that an empty list shows.
    sgValues = new QTableWidget(1, 2);
    sgValues->setObjectName("sgValues");
    sgValues->setAccessibleName("Name / Value");
    sgValues->setHorizontalHeaderLabels({"Name", "Value"});
    sgValues->horizontalHeader()->setStretchLastSection(true);
    sgValues->verticalHeader()->hide();
    sgValues->setSelectionBehavior(QAbstractItemView::SelectRows);
    sgValues->setSelectionMode(QAbstractItemView::SingleSelection);
    // Cells cannot be edited in place; every change goes through New, Edit or Delete.
    sgValues->setEditTriggers(QAbstractItemView::NoEditTriggers);
    bNew = new QPushButton("New");
    bEdit = new QPushButton("Edit");
    bDelete = new QPushButton("Delete");

    auto* col = new QVBoxLayout(this);
    for (auto [label, edit] : std::initializer_list<std::pair<QLabel*, QLineEdit*>>{
             {lbDiv, edDiv}, {lbDivStyle, edDivStyle}, {lbTag, edTag}}) {
        col->addWidget(label);
        col->addWidget(edit);
    }
    auto* gridRow = new QHBoxLayout;
    gridRow->addWidget(sgValues, 1);
    auto* gridButtons = new QVBoxLayout;
    gridButtons->addWidget(bNew);
    gridButtons->addWidget(bEdit);
    gridButtons->addWidget(bDelete);
    gridButtons->addStretch();
    gridRow->addLayout(gridButtons);
    col->addLayout(gridRow, 1);
    const OkCancel buttons = addOkCancel(*this, *col);
    bOk = buttons.ok;
    bCancel = buttons.cancel;

    connect(bNew, &QPushButton::clicked, this, &ExtendedAttributesDialog::addEntry);
    connect(bEdit, &QPushButton::clicked, this, &ExtendedAttributesDialog::editEntry);
    connect(bDelete, &QPushButton::clicked, this, &ExtendedAttributesDialog::deleteEntry);
    // A double-click runs the same edit as the Edit button, on the current row.
    connect(sgValues, &QTableWidget::cellDoubleClicked, this, &ExtendedAttributesDialog::editEntry);
    resize(420, 300);
}

NameValueDialog& ExtendedAttributesDialog::nameValueDialog()
{
    // Made once, owned by this dialog as its Qt child, and reused by every later New or Edit.
    if (!nameValue_)
        nameValue_ = new NameValueDialog(this);
    return *nameValue_;
}

void ExtendedAttributesDialog::showLines(bool div, bool divStyle, bool tag, const QString& tagName)
{
    lbDiv->setVisible(div);
    edDiv->setVisible(div);
    lbDivStyle->setVisible(divStyle);
    edDivStyle->setVisible(divStyle);
    lbTag->setVisible(tag);
    edTag->setVisible(tag);
    // The third caption always names the given tag, so "<TD>" gives "Extended attributes for <TD>"
    // and an empty name leaves the bare prefix.
    lbTag->setText("Extended attributes for " + tagName);
    for (QWidget* w : std::initializer_list<QWidget*>{sgValues, bNew, bEdit, bDelete})
        w->hide();
}

void ExtendedAttributesDialog::showGrid()
{
    for (QWidget* w : std::initializer_list<QWidget*>{lbDiv, edDiv, lbDivStyle, edDivStyle, lbTag, edTag})
        w->hide();
    for (QWidget* w : std::initializer_list<QWidget*>{sgValues, bNew, bEdit, bDelete})
        w->show();
}

bool ExtendedAttributesDialog::run(const QString& caption)
{
    // The caption replaces the title on every run, so no call keeps the title of the one before
    // it.
    setWindowTitle(caption);
    return dialogs().exec(*this) == QDialog::Accepted;
}

std::optional<ExtendedTexts> ExtendedAttributesDialog::editBox(const QString& tag, bool tagShown, const ExtendedTexts& texts)
{
    showLines(true, true, tagShown, tag);
    edDiv->setText(fromStored(texts.div));
    edDivStyle->setText(fromStored(texts.divStyle));
    edTag->setText(fromStored(texts.tag));
    edDiv->setFocus();
    if (!run(tag.isEmpty() ? QString("Extended Attributes") : "Extended Attributes for " + tag))
        return std::nullopt;
    // Starts from a copy of the input, so a hidden tag line leaves texts.tag as it was.
    ExtendedTexts out = texts;
    storeEdited(out.div, edDiv->text());
    storeEdited(out.divStyle, edDivStyle->text());
    if (tagShown)
        storeEdited(out.tag, edTag->text());
    return out;
}

std::optional<std::string> ExtendedAttributesDialog::editTag(const QString& caption, const QString& tag, const std::string& text)
{
    showLines(false, false, true, tag);
    edTag->setText(fromStored(text));
    edTag->setFocus();
    if (!run(caption))
        return std::nullopt;
    std::string out = text;
    storeEdited(out, edTag->text());
    return out;
}

std::optional<std::vector<std::string>> ExtendedAttributesDialog::editList(const QString& caption,
                                                              const std::vector<std::string>& entries)
{
    showGrid();
    setGridEntries(entries);
    sgValues->setFocus();
    if (!run(caption))
        return std::nullopt;
    std::vector<std::string> out = gridEntries();
    // Entries read back the same keep their stored bytes.
    if (out.size() == entries.size()) {
        for (std::size_t i = 0; i < out.size(); ++i) {
            std::string kept = entries[i];
            if (!storeEdited(kept, QString::fromStdString(out[i])))
                out[i] = entries[i];
        }
    }
    return out;
}

void ExtendedAttributesDialog::setRow(int row, const QString& name, const QString& value)
{
    sgValues->setItem(row, 0, new QTableWidgetItem(name));
    sgValues->setItem(row, 1, new QTableWidgetItem(value));
}

bool ExtendedAttributesDialog::rowEmpty(int row) const
{
    return cellText(sgValues, row, 0).isEmpty() && cellText(sgValues, row, 1).isEmpty();
}

void ExtendedAttributesDialog::setGridEntries(const std::vector<std::string>& entries)
{
    sgValues->clearContents();
    // Never fewer than one row. Row 0 gets empty items first, so an empty list still shows a blank
    // row that reads as empty.
    sgValues->setRowCount(std::max<int>(1, int(entries.size())));
    setRow(0, {}, {});
    for (int i = 0; i < int(entries.size()); ++i) {
        const QString entry = fromStored(entries[std::size_t(i)]);
        const qsizetype eq = entry.indexOf('=');
        // Splits at the first "=": "a=b=c" shows name "a" and value "b=c", and text with no "=" is
        // all name.
        setRow(i, eq < 0 ? entry : entry.left(eq), eq < 0 ? QString() : entry.mid(eq + 1));
    }
    sgValues->setCurrentCell(0, 0);
}

std::vector<std::string> ExtendedAttributesDialog::gridEntries() const
{
    std::vector<std::string> out;
    for (int row = 0; row < sgValues->rowCount(); ++row)
        if (!rowEmpty(row))
            out.push_back((cellText(sgValues, row, 0) + "=" + cellText(sgValues, row, 1)).toStdString());
    return out;
}

void ExtendedAttributesDialog::addEntry()
{
    const auto entry = nameValueDialog().edit();
    if (!entry)
        return;
    int row = 0;
    // The lone empty row is filled instead of being left blank above the new entry; in every other
    // case the entry goes to a new last row. Once Delete has removed every row, the count is 0 and
    // the entry becomes the new row 0.
    if (!(sgValues->rowCount() == 1 && rowEmpty(0))) {
        row = sgValues->rowCount();
        sgValues->insertRow(row);
    }
    setRow(row, entry->name, entry->value);
    sgValues->setCurrentCell(row, 0);
}

void ExtendedAttributesDialog::editEntry()
{
    const int row = sgValues->currentRow();
    // No current row, for example after the grid has been emptied, means there is nothing to edit.
    if (row < 0)
        return;
    const auto entry = nameValueDialog().edit({cellText(sgValues, row, 0), cellText(sgValues, row, 1)});
    if (entry)
        setRow(row, entry->name, entry->value);
}

void ExtendedAttributesDialog::deleteEntry()
{
    const int row = sgValues->currentRow();
    if (row < 0)
        return;
    // Removes the row outright, so the grid can end up with no rows; gridEntries then returns an
    // empty list.
    sgValues->removeRow(row);
}

} // namespace brevora
