#pragma once
// PageMarkupDialog, "Page Markup": the twelve texts inserted around a page's <HTML>, <HEAD>
// and <BODY> tags. The dialog works on a copy; the memo shows the position chosen in
// "Insert:", and choosing another position keeps the memo's text for the one left.
#include <QDialog>
#include <array>

class QComboBox;
class QLabel;
class QPlainTextEdit;

namespace brevora {

class PageMarkupDialog : public QDialog {
    Q_OBJECT
public:
    explicit PageMarkupDialog(QWidget* parent = nullptr);

    static constexpr int kPositions = 12;
    using Texts = std::array<QString, kPositions>;

    // Takes the texts and shows the first position.
    void load(const Texts& texts);
    // The twelve texts with the memo kept for the position shown.
    Texts texts() const;
    // Shows another position (what choosing it in "Insert:" does).
    void choosePosition(int position);

    QLabel* lbInsert = nullptr;
    QComboBox* cbInsert = nullptr;
    QPlainTextEdit* mMarkup = nullptr;

private:
    // Marks each position that holds text with "->".
    void showMarkers();

    Texts texts_;
    int shown_ = 0;
};

} // namespace brevora
