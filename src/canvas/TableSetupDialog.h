#pragma once
// "Table Setup" (frmTable): the rows and columns of a new table, asked by the table tool
// and by the Insert menu's "Table".
#include <QDialog>
#include <QSize>

#include <optional>

class QComboBox;
class QLineEdit;

namespace brevora {

class Messenger;

class TableSetupDialog : public QDialog {
    Q_OBJECT
public:
    explicit TableSetupDialog(QWidget* parent = nullptr);
    QLineEdit *edRows, *edColumns;
    // Present but hidden, as in every version of the dialog; reset to "pixels" at each showing.
    QLineEdit *edWidth, *edHeight;
    QComboBox *cbWidthUnit, *cbHeightUnit;
};

// Shows "Table Setup" (the one dialog of the window `owner` belongs to) and gives the
// columns (width) and rows (height) asked for; nothing when it was cancelled, when either
// is not a number or below 1, or, after a message, when either is above the largest table.
std::optional<QSize> askTableSetup(QWidget* owner, Messenger& messenger);

} // namespace brevora
