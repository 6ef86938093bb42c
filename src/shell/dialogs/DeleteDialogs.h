#pragma once
// The confirmations of deleting a colour or a style sheet that boxes use: each offers the
// replacement those boxes take ("None" preselected).
#include "model/Colours.h"

#include <QDialog>

class QComboBox;
class QLabel;

namespace brevora {

// "Delete Color": the colour's swatch and the replacement colours.
class DeleteColourDialog : public QDialog {
    Q_OBJECT
public:
    explicit DeleteColourDialog(QWidget* parent = nullptr);
    void preset(Colour deleted, const std::vector<ColourChoice>& choices);

    QLabel* clrSwatch = nullptr;
    QLabel* lbMessage = nullptr;
    QComboBox* lbColors = nullptr;
};

// "Delete Style Sheet": the replacement style sheets.
class DeleteStyleSheetDialog : public QDialog {
    Q_OBJECT
public:
    explicit DeleteStyleSheetDialog(QWidget* parent = nullptr);
    void preset(const std::vector<std::string>& names);

    QLabel* lbMessage = nullptr;
    QComboBox* cbStyles = nullptr;
};

} // namespace brevora
