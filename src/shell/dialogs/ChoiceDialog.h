#pragma once
// ChoiceDialog, the "Choice" dialog of a list box's entries: the text shown, its value and
// whether it is the selected entry.
#include <QDialog>

class QCheckBox;
class QLineEdit;
class QPlainTextEdit;

namespace brevora {

class ChoiceDialog : public QDialog {
    Q_OBJECT
public:
    explicit ChoiceDialog(QWidget* parent = nullptr);

    // Shows an entry (empty for a new one).
    void preset(const QString& choice, const QString& value, bool selected);

    QLineEdit* edChoice = nullptr;
    QPlainTextEdit* mValue = nullptr;
    QCheckBox* cbSelected = nullptr;
};

} // namespace brevora
