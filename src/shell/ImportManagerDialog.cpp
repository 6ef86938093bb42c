/*
 * Lists the imported files with their file, page, type and status, and lets the user point a
 * selected entry at another file or give the selected entries a new drive letter. `setup` takes
 * the grid, the messenger and the page-showing callback, then fills the table and disables the
 * buttons. `refresh` rewrites every cell from `grid_`, and `rowClicked` turns Show and Update on
 * or off for the current selected row. `update` and `changeDriveLetter` do nothing before `setup`
 * has given them a messenger. After a change they enable Apply when the grid reports one, then
 * refresh the table and run `rowClicked` again.
 */
#include "shell/ImportManagerDialog.h"

#include "imports/PictureFormats.h"
#include "model/Messenger.h"
#include "shell/FileDialogs.h"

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

// The column order matches the header labels and the `cells` array in `refresh`, and `kColumns`
// (6) is the number of columns.
enum Column { kFile, kPage, kType, kStatus, kMark, kID, kColumns };

// Converts through QString::fromStdString, which reads the bytes as UTF-8.
QString q(const std::string& s) { return QString::fromStdString(s); }

} // namespace

TfrmImportManager::TfrmImportManager(QWidget* parent) : QDialog(parent)
{
    setObjectName("frmImportManager");
    setWindowTitle("Import Manager");
    auto* col = new QVBoxLayout(this);

    menuBar = new QMenuBar(this);
    QMenu* utilities = menuBar->addMenu("Utilities");
    // Change Drive Letter is the only utility connected to a handler.
    ChangeDriveLetter1 = utilities->addAction("Change Drive Letter");
    ChangeDriveLetter1->setObjectName("ChangeDriveLetter1");
    connect(ChangeDriveLetter1, &QAction::triggered, this, &TfrmImportManager::changeDriveLetter);
    // Not offered: they have nothing to do yet.
    ChangeDirectories1 = utilities->addAction("Change Directories");
    ChangeDirectories1->setObjectName("ChangeDirectories1");
    ChangeDirectories1->setEnabled(false);
    ChangeFileTypeExtension1 = utilities->addAction("Change File Type Extension");
    ChangeFileTypeExtension1->setObjectName("ChangeFileTypeExtension1");
    ChangeFileTypeExtension1->setEnabled(false);
    col->setMenuBar(menuBar);

    // The table starts with no rows; `refresh` sets the row count from the grid.
    StringGrid1 = new QTableWidget(0, kColumns);
    StringGrid1->setObjectName("StringGrid1");
    StringGrid1->setAccessibleName("Imported files");
    StringGrid1->setHorizontalHeaderLabels({"File", "Page", "Type", "Status", "", ""});
    // The mark column holds "1" or "0" for the row's `update` flag, and the ID column holds the
    // object ID; both stay in the table but are never shown.
    StringGrid1->setColumnHidden(kMark, true);
    StringGrid1->setColumnHidden(kID, true);
    StringGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    StringGrid1->setSelectionMode(QAbstractItemView::ExtendedSelection);
    StringGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    StringGrid1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    StringGrid1->setWordWrap(false);
    // With no horizontal scroll bar, long paths are cut in the middle; the full path stays
    // readable in the tooltip and in the File Info label.
    StringGrid1->setTextElideMode(Qt::ElideMiddle);
    StringGrid1->verticalHeader()->hide();
    QHeaderView* header = StringGrid1->horizontalHeader();
    header->setSectionResizeMode(kFile, QHeaderView::Stretch);
    for (int c : {kPage, kType, kStatus})
        header->setSectionResizeMode(c, QHeaderView::ResizeToContents);
    col->addWidget(StringGrid1, 1);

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

    // Fires for mouse, keyboard and programmatic selection changes, so the buttons follow every
    // change of selection.
    connect(StringGrid1, &QTableWidget::itemSelectionChanged, this, &TfrmImportManager::rowClicked);
    connect(btUpdate, &QPushButton::clicked, this, &TfrmImportManager::update);
    connect(btShow, &QPushButton::clicked, this, &TfrmImportManager::showRow);
    connect(btApply, &QPushButton::clicked, this, &QDialog::accept);
    connect(btCancel, &QPushButton::clicked, this, &QDialog::reject);
    resize(620, 420);
}

void TfrmImportManager::setup(const ImportGrid& grid, Messenger& ui, std::function<void(int)> showPage)
{
    grid_ = grid;
    ui_ = &ui;
    showPage_ = std::move(showPage);
    // Clearing the selection first keeps a row chosen in an earlier use from staying selected over
    // the new contents.
    StringGrid1->clearSelection();
    refresh();
    lbFileInfo->clear();
    btUpdate->setEnabled(false);
    btShow->setEnabled(false);
    btApply->setEnabled(false);
}

void TfrmImportManager::refresh()
{
    const auto& rows = grid_.rows();
    // Shrinking the row count drops the surplus items; the items of the remaining rows are reused
    // below.
    StringGrid1->setRowCount(int(rows.size()));
    for (int r = 0; r < int(rows.size()); ++r) {
        const ImportEntry& e = rows[std::size_t(r)].entry;
        const QString cells[kColumns] = {q(e.path),
                                         QString::number(e.pageNumber),
                                         q(e.type),
                                         importStatusText(e.status),
                                         rows[std::size_t(r)].update ? "1" : "0",
                                         QString::number(e.objectID)};
        for (int c = 0; c < kColumns; ++c) {
            QTableWidgetItem* item = StringGrid1->item(r, c);
            // Rows added by `setRowCount` have no items yet, so each cell is made on its first
            // fill; later refreshes only change the text.
            if (!item) {
                item = new QTableWidgetItem;
                StringGrid1->setItem(r, c, item);
            }
            item->setText(cells[c]);
        }
        // The file column elides its text, so the tooltip carries the whole path.
        StringGrid1->item(r, kFile)->setToolTip(cells[kFile]);
    }
}

int TfrmImportManager::currentRow() const
{
    const int r = StringGrid1->currentRow();
    // Gives -1 unless the current row lies inside the grid and its first cell is still selected.
    // With extended selection, a Ctrl-click can leave row 1 current but deselected, and that case
    // also gives -1.
    return r >= 0 && r < int(grid_.size()) && StringGrid1->item(r, 0) && StringGrid1->item(r, 0)->isSelected() ? r
                                                                                                               : -1;
}

void TfrmImportManager::selectRow(int row)
{
    // Makes `row` current and selects the whole row, replacing any earlier selection.
    StringGrid1->setCurrentCell(row, kFile, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

void TfrmImportManager::rowClicked()
{
    const int r = currentRow();
    // The info label keeps its last text; only the buttons are turned off.
    if (r < 0) {
        btShow->setEnabled(false);
        btUpdate->setEnabled(false);
        return;
    }
    lbFileInfo->setText(q(grid_.rows()[std::size_t(r)].entry.path));
    btShow->setEnabled(true);
    // Show works for any row, but Update is enabled only where the grid allows it.
    btUpdate->setEnabled(grid_.canUpdate(std::size_t(r)));
}

void TfrmImportManager::update()
{
    const int r = currentRow();
    if (r < 0 || !grid_.canUpdate(std::size_t(r)) || !ui_)
        return;
    const ImportRow& row = grid_.rows()[std::size_t(r)];
    std::string chosen;
    // Only a missing entry asks for a replacement file. For any other status, `chosen` stays empty
    // and goes to `grid_.update` as it is.
    if (row.entry.status == ImportStatus::Missing) {
        chosen = askOpenFile(this, "Update Import File: " + q(importFileName(row.entry.path)),
                             row.entry.kind == ImportKind::Media ? QString("All files (*.*)|*.*") : pictureFileFilter(),
                             QString())
                     .toStdString();
        // Cancelling the chooser leaves the grid untouched.
        if (chosen.empty())
            return;
    }
    // Apply is only ever turned on here and in `changeDriveLetter`; a later call that changes
    // nothing does not turn it off.
    if (grid_.update(std::size_t(r), chosen, *ui_))
        btApply->setEnabled(true);
    // The table is refreshed before `rowClicked`, so the Update button reflects the entry's new
    // status.
    refresh();
    rowClicked();
}

void TfrmImportManager::showRow()
{
    const int r = currentRow();
    if (r < 0 || !showPage_)
        return;
    const int page = grid_.rows()[std::size_t(r)].entry.pageNumber;
    // Page 0 is never passed to the callback.
    if (page != 0)
        showPage_(page);
}

void TfrmImportManager::changeDriveLetter()
{
    if (!ui_)
        return;
    const std::optional<std::string> answer = ui_->input("Change Drive Letter", "Enter new drive letter", "");
    // A cancelled or blank answer returns early; surrounding spaces are trimmed off.
    const std::string root = answer ? QString::fromStdString(*answer).trimmed().toStdString() : std::string();
    if (root.empty())
        return;
    // The set drops duplicate row indices and sorts them, so `rows` goes to the grid in ascending
    // order.
    std::set<std::size_t> selected;
    for (const QModelIndex& index : StringGrid1->selectionModel()->selectedRows())
        selected.insert(std::size_t(index.row()));
    const std::vector<std::size_t> rows(selected.begin(), selected.end());
    if (grid_.changeDriveLetter(rows, root, *ui_))
        btApply->setEnabled(true);
    refresh();
    rowClicked();
}

} // namespace brevora
