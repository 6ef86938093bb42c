/*
 * Shows an ImportGrid in a table and lets the user act on one selected row at a time. setup copies
 * the grid and must come first, since update and changeDriveLetter need the Messenger it stores.
 * Each change goes through grid_. After it, refresh redraws every cell from grid_, and rowClicked
 * recomputes the info text and the button states, so the table is only a view of grid_. "&Apply
 * Changes" is enabled only after a change to grid_ reports success, and it only accepts the
 * dialog; the caller reads the result from grid().
 */
#include "shell/dialogs/ImportManagerDialog.h"

#include "imports/PictureFormats.h"
#include "model/Messenger.h"
#include "shell/dialogs/FileDialogs.h"

#include <QAction>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>
#include <set>

namespace brevora {

namespace {

// Column order of the table. kColumns is the count, six, and it also sizes the per-row cell array
// in refresh.
enum Column { kFile, kPage, kType, kStatus, kMark, kID, kColumns };

QString q(const std::string& s) { return QString::fromStdString(s); }

} // namespace

ImportManagerDialog::ImportManagerDialog(QWidget* parent) : QDialog(parent)
{
    setObjectName("frmImportManager");
    setWindowTitle("Import Manager");
    auto* col = new QVBoxLayout(this);

    menuBar = new QMenuBar(this);
    QMenu* utilities = menuBar->addMenu("Utilities");
    ChangeDriveLetter1 = utilities->addAction("Change Drive Letter");
    ChangeDriveLetter1->setObjectName("ChangeDriveLetter1");
    connect(ChangeDriveLetter1, &QAction::triggered, this, &ImportManagerDialog::changeDriveLetter);
    // Not offered: they have nothing to do yet.
    ChangeDirectories1 = utilities->addAction("Change Directories");
    ChangeDirectories1->setObjectName("ChangeDirectories1");
    ChangeDirectories1->setEnabled(false);
    ChangeFileTypeExtension1 = utilities->addAction("Change File Type Extension");
    ChangeFileTypeExtension1->setObjectName("ChangeFileTypeExtension1");
    ChangeFileTypeExtension1->setEnabled(false);
    col->setMenuBar(menuBar);

    fileGrid = new QTableWidget(0, kColumns);
    fileGrid->setObjectName("StringGrid1");
    fileGrid->setAccessibleName("Imported files");
    fileGrid->setHorizontalHeaderLabels({"File", "Page", "Type", "Status", "", ""});
    // The update mark and the Object ID are kept in cells but hidden from view.
    fileGrid->setColumnHidden(kMark, true);
    fileGrid->setColumnHidden(kID, true);
    fileGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
    fileGrid->setSelectionMode(QAbstractItemView::ExtendedSelection);
    fileGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    fileGrid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    fileGrid->setWordWrap(false);
    // Long paths lose their middle, keeping both ends visible; the full path is also set as the
    // File cell's tooltip.
    fileGrid->setTextElideMode(Qt::ElideMiddle);
    fileGrid->verticalHeader()->hide();
    QHeaderView* header = fileGrid->horizontalHeader();
    header->setSectionResizeMode(kFile, QHeaderView::Stretch);
    for (int c : {kPage, kType, kStatus})
        header->setSectionResizeMode(c, QHeaderView::ResizeToContents);
    col->addWidget(fileGrid, 1);

    gbFileInfo = new QGroupBox("File Info");
    gbFileInfo->setObjectName("gbFileInfo");
    auto* info = new QVBoxLayout(gbFileInfo);
    lbFileInfo = new QLabel;
    lbFileInfo->setObjectName("lbFileInfo");
    lbFileInfo->setTextFormat(Qt::PlainText);
    lbFileInfo->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    lbFileInfo->setWordWrap(true);
    info->addWidget(lbFileInfo);
    col->addWidget(gbFileInfo);

    auto* row = new QHBoxLayout;
    btUpdate = new QPushButton("Update");
    btUpdate->setObjectName("btUpdate");
    btShow = new QPushButton("Show");
    btShow->setObjectName("btShow");
    btApply = new QPushButton("&Apply Changes");
    btApply->setObjectName("btApply");
    btCancel = new QPushButton("&Cancel");
    btCancel->setObjectName("btCancel");
    row->addWidget(btUpdate);
    row->addWidget(btShow);
    row->addStretch(1);
    row->addWidget(btApply);
    row->addWidget(btCancel);
    col->addLayout(row);

    connect(fileGrid, &QTableWidget::itemSelectionChanged, this, &ImportManagerDialog::rowClicked);
    connect(btUpdate, &QPushButton::clicked, this, &ImportManagerDialog::update);
    connect(btShow, &QPushButton::clicked, this, &ImportManagerDialog::showRow);
    connect(btApply, &QPushButton::clicked, this, &QDialog::accept);
    connect(btCancel, &QPushButton::clicked, this, &QDialog::reject);
    resize(620, 420);
}

void ImportManagerDialog::setup(const ImportGrid& grid, Messenger& ui, std::function<void(int)> showPage)
{
    grid_ = grid;
    ui_ = &ui;
    showPage_ = std::move(showPage);
    // The selection is cleared before the new rows go in, so no row counts as chosen until the
    // user picks one.
    fileGrid->clearSelection();
    refresh();
    lbFileInfo->clear();
    btUpdate->setEnabled(false);
    btShow->setEnabled(false);
    // Apply starts disabled. Only a successful update or drive-letter change turns it on.
    btApply->setEnabled(false);
}

void ImportManagerDialog::refresh()
{
    const auto& rows = grid_.rows();
    // Surplus rows are dropped and new ones added. Items already present are reused below, and
    // only missing ones are created.
    fileGrid->setRowCount(int(rows.size()));
    for (int r = 0; r < int(rows.size()); ++r) {
        const ImportEntry& e = rows[std::size_t(r)].entry;
        const QString cells[kColumns] = {q(e.path),
                                         QString::number(e.pageNumber),
                                         q(e.type),
                                         importStatusText(e.status),
                                         rows[std::size_t(r)].update ? "1" : "0",
                                         QString::number(e.objectID)};
        for (int c = 0; c < kColumns; ++c) {
            QTableWidgetItem* item = fileGrid->item(r, c);
            if (!item) {
                item = new QTableWidgetItem;
                fileGrid->setItem(r, c, item);
            }
            item->setText(cells[c]);
        }
        fileGrid->item(r, kFile)->setToolTip(cells[kFile]);
    }
}

int ImportManagerDialog::currentRow() const
{
    const int r = fileGrid->currentRow();
    // A row counts only if it lies inside grid_ and its File cell is selected. A current cell left
    // behind after the selection is cleared therefore yields -1, which disables the buttons.
    return r >= 0 && r < int(grid_.size()) && fileGrid->item(r, 0) && fileGrid->item(r, 0)->isSelected() ? r
                                                                                                               : -1;
}

void ImportManagerDialog::selectRow(int row)
{
    // Selecting the whole row fires itemSelectionChanged, so rowClicked updates the info and the
    // buttons just as a mouse click would.
    fileGrid->setCurrentCell(row, kFile, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

void ImportManagerDialog::rowClicked()
{
    const int r = currentRow();
    // With no row, the buttons are disabled, but the info text of the last row shown stays.
    if (r < 0) {
        btShow->setEnabled(false);
        btUpdate->setEnabled(false);
        return;
    }
    lbFileInfo->setText(q(grid_.rows()[std::size_t(r)].entry.path));
    btShow->setEnabled(true);
    // Update is offered only where grid_ says the row can be updated.
    btUpdate->setEnabled(grid_.canUpdate(std::size_t(r)));
}

void ImportManagerDialog::update()
{
    const int r = currentRow();
    if (r < 0 || !grid_.canUpdate(std::size_t(r)) || !ui_)
        return;
    const ImportRow& row = grid_.rows()[std::size_t(r)];
    std::string chosen;
    // Only a missing file asks for a new path. For any other status, chosen stays empty and is
    // passed to grid_.update as it is.
    if (row.entry.status == ImportStatus::Missing) {
        chosen = askOpenFile(this, "Update Import File: " + q(importFileName(row.entry.path)),
                             row.entry.kind == ImportKind::Media ? QString("All files (*.*)|*.*") : pictureFileFilter(),
                             QString())
                     .toStdString();
        // Cancelling the file dialog leaves the row unchanged.
        if (chosen.empty())
            return;
    }
    if (grid_.update(std::size_t(r), chosen, *ui_))
        btApply->setEnabled(true);
    // The status and the mark may have changed, so the table is redrawn and then the buttons are
    // worked out again for the same row.
    refresh();
    rowClicked();
}

void ImportManagerDialog::showRow()
{
    const int r = currentRow();
    if (r < 0 || !showPage_)
        return;
    const int page = grid_.rows()[std::size_t(r)].entry.pageNumber;
    // For page 0, showPage_ is not called.
    if (page != 0)
        showPage_(page);
}

void ImportManagerDialog::changeDriveLetter()
{
    if (!ui_)
        return;
    const std::optional<std::string> answer = ui_->input("Change Drive Letter", "Enter new drive letter", "");
    // Cancel gives no answer, and blanks are trimmed away; either way the grid is left untouched.
    const std::string root = answer ? QString::fromStdString(*answer).trimmed().toStdString() : std::string();
    if (root.empty())
        return;
    std::set<std::size_t> selected;
    // The set sorts the row numbers ascending and drops repeats before they go to grid_.
    for (const QModelIndex& index : fileGrid->selectionModel()->selectedRows())
        selected.insert(std::size_t(index.row()));
    const std::vector<std::size_t> rows(selected.begin(), selected.end());
    if (grid_.changeDriveLetter(rows, root, *ui_))
        btApply->setEnabled(true);
    refresh();
    rowClicked();
}

} // namespace brevora
