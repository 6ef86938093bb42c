#pragma once
// RowMarkupDialog, "Table Row Markup": the four texts written around a table cell's row,
// "Before <TR>", "After <TR>", "Before </TR>" and "After </TR>". The combo chooses the text
// the memo shows; every change of the memo goes into that text at once.
#include <QDialog>
#include <QStringList>
#include <array>

class QComboBox;
class QPlainTextEdit;

namespace brevora {

class RowMarkupDialog : public QDialog {
    Q_OBJECT
public:
    explicit RowMarkupDialog(QWidget* parent = nullptr);

    void setTexts(const std::array<QString, 4>& texts);
    const std::array<QString, 4>& texts() const { return texts_; }

    QComboBox* cbWhere = nullptr;
    QPlainTextEdit* mMarkup = nullptr;

private:
    std::array<QString, 4> texts_;
};

} // namespace brevora
