#pragma once
// BorderDialog, "Border": the border width of the selected box or table cell.
#include <QDialog>

class QComboBox;
class QLabel;

namespace brevora {

class BorderDialog : public QDialog {
    Q_OBJECT
public:
    explicit BorderDialog(QWidget* parent = nullptr);

    void load(int width);
    // The width typed, or old when the text is not a whole number of zero or more.
    int width(int old) const;

    QLabel* lbWidth = nullptr;
    QComboBox* cbWidth = nullptr; // "0" to "10", free text allowed
};

} // namespace brevora
