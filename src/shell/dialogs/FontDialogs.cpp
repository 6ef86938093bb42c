/*
 * Two dialogs handle the fonts a document uses that are not installed. ReplaceFontsDialog lists
 * them in a two-column grid, and FindFontDialog picks one installed font. chooseReplacements fills
 * the grid, keeps the installed families in installed_, runs the dialog modally and reads column 1
 * back row by row. While the dialog is open, "&Replace" calls replaceCurrent. That shows a
 * FindFontDialog child, refilled from installed_ each time, and writes its choice into the current
 * row.
 */
#include "shell/dialogs/FontDialogs.h"

#include "canvas/DialogRunner.h"
#include "shell/dialogs/DialogParts.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>
#include <set>

namespace brevora {

FindFontDialog::FindFontDialog(QWidget* parent) : QDialog(parent)
{
    setObjectName("frmFindFont");
    setWindowTitle("Find Replacement Font");
    auto* col = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    cbFontList = new QComboBox;
    cbFontList->setObjectName("cbFontList");
    form->addRow("Replacement Font:", cbFontList);
    col->addLayout(form);
    col->addWidget(dialogButtons(this));
}

void FindFontDialog::preset(const std::vector<std::string>& fonts)
{
    cbFontList->clear();
    // A std::set drops duplicates and sorts the rest, so {"Times", "Arial", "Times"} lists "Arial"
    // then "Times".
    const std::set<std::string> once(fonts.begin(), fonts.end());
    for (const std::string& f : once)
        cbFontList->addItem(QString::fromStdString(f));
    cbFontList->setCurrentIndex(0);
}

ReplaceFontsDialog::ReplaceFontsDialog(QWidget* parent) : QDialog(parent)
{
    setObjectName("frmReplaceFonts");
    setWindowTitle("Replace Fonts");
    auto* col = new QVBoxLayout(this);
    Grid = new QTableWidget(0, 2);
    Grid->setObjectName("Grid");
    Grid->setAccessibleName("Missing Fonts");
    Grid->setHorizontalHeaderLabels({"Missing Fonts", "Replacement Fonts"});
    Grid->verticalHeader()->hide();
    Grid->verticalHeader()->setDefaultSectionSize(18);
    Grid->setColumnWidth(0, 199);
    Grid->setColumnWidth(1, 178);
    Grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    Grid->setSelectionMode(QAbstractItemView::SingleSelection);
    Grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    col->addWidget(Grid, 1);
    auto* row = new QHBoxLayout;
    btOk = new QPushButton("&Ok");
    btOk->setDefault(true);
    btReplace = new QPushButton("&Replace");
    btReset = new QPushButton("Reset");
    row->addWidget(btReplace);
    row->addWidget(btReset);
    row->addStretch();
    row->addWidget(btOk);
    col->addLayout(row);
    connect(btOk, &QPushButton::clicked, this, &QDialog::accept);
    connect(btReplace, &QPushButton::clicked, this, &ReplaceFontsDialog::replaceCurrent);
    resize(420, 260);
}

std::vector<std::string> ReplaceFontsDialog::chooseReplacements(const std::vector<std::string>& missing,
                                                              const InstalledFonts& installed)
{
    // Kept for replaceCurrent, which refills the finder from this list on every "&Replace".
    installed_ = installed.families();
    Grid->setRowCount(int(missing.size()));
    for (int r = 0; r < int(missing.size()); ++r) {
        Grid->setItem(r, 0, new QTableWidgetItem(QString::fromStdString(missing[std::size_t(r)])));
        // Every row starts at "*", which keeps the missing font until a replacement is chosen for
        // it.
        Grid->setItem(r, 1, new QTableWidgetItem("*"));
    }
    // Making the first replacement cell current lets "&Replace" act at once without a click. With
    // no rows there is no current row, and replaceCurrent returns early.
    if (!missing.empty())
        Grid->setCurrentCell(0, 1);
    // The grid is read however the dialog closes: "&Ok" is its only way out.
    dialogs().exec(*this);
    std::vector<std::string> out;
    for (int r = 0; r < int(missing.size()); ++r) {
        const QTableWidgetItem* i = Grid->item(r, 1);
        // A cell without an item reads as "*", so the result has one entry per missing font, in
        // the same order.
        out.push_back(i ? i->text().toStdString() : "*");
    }
    return out;
}

void ReplaceFontsDialog::replaceCurrent()
{
    const int row = Grid->currentRow();
    if (row < 0)
        return;
    // The finder is created once, as a child of this dialog, and is found again on later clicks.
    auto* find = findChild<FindFontDialog*>();
    if (!find)
        find = new FindFontDialog(this);
    find->preset(installed_);
    // Cancelling the finder leaves the row's replacement as it was.
    if (dialogs().exec(*find) != QDialog::Accepted)
        return;
    Grid->setItem(row, 1, new QTableWidgetItem(find->cbFontList->currentText()));
}

} // namespace brevora
