// The "Cell" tab: the current table cell's size, vertical alignment, its <TD> and <TR>
// attributes and the markup written around its row.
#include "canvas/DialogRunner.h"
#include "model/PageObjects.h"
#include "shell/dialogs/ExtendedAttributesDialog.h"
#include "shell/palettes/PropertyTabs.h"
#include "shell/dialogs/RowMarkupDialog.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QPushButton>
#include <algorithm>

namespace brevora {

namespace {

// What a cell's six strings hold: the extra attributes of its row's <TR>, then the four
// texts written around the row.
constexpr std::size_t kRowAttributes = 0;
// The four row texts sit at strings[1] to strings[4], taken as kRowMarkup plus 0..3 in the order
// listed.
constexpr std::size_t kRowMarkup = 1; // "Before <TR>", "After <TR>", "Before </TR>", "After </TR>"

} // namespace

PropertyCellTab::PropertyCellTab(PropertyPalette& palette) : PropertyTab(palette, "Cell")
{
    auto* form = new QFormLayout(this);
    lbWidth = new QLabel;
    lbWidth->setObjectName("lbCellWidth");
    form->addRow("Width:", lbWidth);
    lbHeight = new QLabel;
    lbHeight->setObjectName("lbCellHeight");
    form->addRow("Height:", lbHeight);
    cbAlign = new QComboBox;
    cbAlign->setObjectName("cbCellAlign");
    cbAlign->addItems({"Top", "Middle", "Bottom"});
    form->addRow("Align:", cbAlign);
    btCellExtended = new QPushButton("Cell Extended");
    btRowExtended = new QPushButton("Row Extended");
    btRowMarkup = new QPushButton("Row Markup");
    for (QPushButton* b : {btCellExtended, btRowExtended, btRowMarkup})
        form->addRow(b);
    // The combo index is stored as verticalAlign: 0 Top, 1 Middle, 2 Bottom. The handler does
    // nothing while writing() is false or when no cell is selected.
    connect(cbAlign, &QComboBox::activated, this, [this](int i) {
        if (!writing() || !target().cell)
            return;
        TableCell* cell = target().cell;
        editTarget(target(), [&](EditSession::Edit&) { cell->verticalAlign = i; });
    });
    connect(btCellExtended, &QPushButton::clicked, this, [this] { editAttributes(false); });
    connect(btRowExtended, &QPushButton::clicked, this, [this] { editAttributes(true); });
    connect(btRowMarkup, &QPushButton::clicked, this, &PropertyCellTab::editRowMarkup);
}

void PropertyCellTab::fill(const PropertyTarget& t)
{
    const TableCell* cell = t.cell;
    setEnabled(cell != nullptr);
    if (!cell)
        return;
    lbWidth->setText(QString::number(cell->bBoxW));
    lbHeight->setText(QString::number(cell->bBoxH));
    // A stored value outside 0..2 shows clamped. For example, 5 shows as Bottom.
    cbAlign->setCurrentIndex(std::clamp(cell->verticalAlign, 0, 2));
}

void PropertyCellTab::editAttributes(bool row)
{
    // The target is copied so it still names this cell after the modal dialog. t.alive() is
    // checked afterwards, before writing.
    const PropertyTarget t = target();
    TableCell* cell = t.cell;
    if (!cell)
        return;
    const QString tag = row ? "<TR>" : "<TD>";
    // The same dialog edits either the row's <TR> attributes in strings[0] or the cell's own
    // extTag. An empty result, from a cancelled dialog, ends the method without an edit.
    const std::optional<std::string> text = ownedDialog<ExtendedAttributesDialog>(*host().hostWidget()).editTag(
        "Extended Attributes for " + tag, tag, row ? cell->strings[kRowAttributes] : cell->extTag);
    if (!text || !t.alive())
        return;
    editTarget(t, [&](EditSession::Edit&) { (row ? cell->strings[kRowAttributes] : cell->extTag) = *text; });
}

void PropertyCellTab::editRowMarkup()
{
    const PropertyTarget t = target();
    TableCell* cell = t.cell;
    if (!cell)
        return;
    auto& dlg = ownedDialog<RowMarkupDialog>(*host().hostWidget());
    // All four texts go into the dialog, and only an accepted dialog with a live target writes
    // them back, all in a single edit.
    std::array<QString, 4> texts;
    for (std::size_t i = 0; i < 4; ++i)
        texts[i] = QString::fromStdString(cell->strings[kRowMarkup + i]);
    dlg.setTexts(texts);
    if (dialogs().exec(dlg) != QDialog::Accepted || !t.alive())
        return;
    editTarget(t, [&](EditSession::Edit&) {
        for (std::size_t i = 0; i < 4; ++i)
            cell->strings[kRowMarkup + i] = dlg.texts()[i].toStdString();
    });
}

} // namespace brevora
