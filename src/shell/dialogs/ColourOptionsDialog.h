#pragma once
// ColourOptionsDialog, "Color Options": a colour's name and its new colour (`SwatchN`, above the old
// one, `SwatchO`), defined on one of three pages: "RGB" (0..255 each), "CMYK" (by the rule
// of cmykColour) or "Hex" (six digits, red first). The dialog keeps the page and the field
// values of its last use; opening it sets only the swatches and the name.
#include "model/Types.h"

#include <QDialog>
#include <initializer_list>
#include <optional>
#include <vector>

class QLabel;
class QLineEdit;
class QPushButton;
class QSlider;
class QTabWidget;

namespace brevora {

class Messenger;

class ColourOptionsDialog : public QDialog {
    Q_OBJECT
public:
    explicit ColourOptionsDialog(QWidget* parent = nullptr);

    // Both swatches show the colour; the name field the name.
    void open(const QString& name, Colour colour);
    Colour newColour() const { return newColour_; }
    // Where a number that cannot be read is reported.
    void setMessenger(Messenger* m) { messenger_ = m; }

    QLineEdit* edName = nullptr;
    QLabel* SwatchN = nullptr;
    QLabel* SwatchO = nullptr;
    QTabWidget* pages = nullptr;
    QSlider* tbR = nullptr;
    QSlider* tbG = nullptr;
    QSlider* tbB = nullptr;
    QLineEdit* edR = nullptr;
    QLineEdit* edG = nullptr;
    QLineEdit* edB = nullptr;
    QLineEdit* edC = nullptr;
    QLineEdit* edM = nullptr;
    QLineEdit* edY = nullptr;
    QLineEdit* edK = nullptr;
    QSlider* tbC = nullptr;
    QSlider* tbM = nullptr;
    QSlider* tbY = nullptr;
    QSlider* tbK = nullptr;
    QLineEdit* edHex = nullptr;
    QLabel* lbHexWarning = nullptr;
    QPushButton* btPicker = nullptr;

private:
    void setNewColour(Colour c);
    // The numbers of the fields; nothing (after a message for text that is not a number)
    // when one cannot be read.
    std::optional<std::vector<double>> readFields(std::initializer_list<QLineEdit*> fields, bool whole);
    void rgbChanged();
    void cmykChanged();
    void hexChanged();
    void pickColour();
    void pageShown();

    Colour newColour_ = 0xFFFFFF;
    Messenger* messenger_ = nullptr;
};

} // namespace brevora
