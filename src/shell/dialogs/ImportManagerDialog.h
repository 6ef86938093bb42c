#pragma once
// ImportManagerDialog, the "Import Manager" dialog: the imported files of the active document
// with their state, "Update" to point a missing file at its new place or to re-import a
// modified one, "Show" to go to the page of an entry, the "Utilities" menu, and "&Apply
// Changes", which closes the dialog for the caller to apply the marked rows.
#include "imports/ImportGrid.h"

#include <QDialog>
#include <functional>

class QAction;
class QGroupBox;
class QLabel;
class QMenuBar;
class QPushButton;
class QTableWidget;

namespace brevora {

class Messenger;

class ImportManagerDialog : public QDialog {
    Q_OBJECT
public:
    explicit ImportManagerDialog(QWidget* parent = nullptr);

    // Fills the grid from the rows (the grid keeps its own copy) and resets the buttons.
    // showPage makes a page current, by its number.
    void setup(const ImportGrid& grid, Messenger& ui, std::function<void(int pageNumber)> showPage);
    // The rows as the dialog left them.
    const ImportGrid& grid() const { return grid_; }

    // Selects a row of entries (from 0), as a click on it does.
    void selectRow(int row);

    // The grid: File, Page, Type, Status and the two hidden columns (update mark, Object ID).
    QTableWidget* fileGrid = nullptr;
    QGroupBox* gbFileInfo = nullptr;
    QLabel* lbFileInfo = nullptr;
    QPushButton* btUpdate = nullptr;
    QPushButton* btShow = nullptr;
    QPushButton* btApply = nullptr;
    QPushButton* btCancel = nullptr;
    QMenuBar* menuBar = nullptr;
    QAction* ChangeDriveLetter1 = nullptr;
    QAction* ChangeDirectories1 = nullptr;
    QAction* ChangeFileTypeExtension1 = nullptr;

private:
    void refresh();
    void rowClicked();
    void update();
    void showRow();
    void changeDriveLetter();
    int currentRow() const;

    ImportGrid grid_;
    Messenger* ui_ = nullptr;
    std::function<void(int)> showPage_;
};

} // namespace brevora
