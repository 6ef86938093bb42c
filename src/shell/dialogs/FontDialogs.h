#pragma once
// "Replace Fonts" and "Find Replacement Font": the missing-font step of opening a document.
// The grid lists each font the document uses that the machine lacks, with the replacement
// the user chose ("*" keeps the font); "&Replace" chooses one among the installed fonts.
#include "model/TextContent.h"

#include <QDialog>

class QComboBox;
class QPushButton;
class QTableWidget;

namespace brevora {

class FindFontDialog : public QDialog {
    Q_OBJECT
public:
    explicit FindFontDialog(QWidget* parent = nullptr);
    // Lists each installed font once, the first chosen.
    void preset(const std::vector<std::string>& fonts);

    QComboBox* cbFontList = nullptr;
};

class ReplaceFontsDialog : public QDialog, public FontReplacementDialog {
    Q_OBJECT
public:
    explicit ReplaceFontsDialog(QWidget* parent = nullptr);

    // Shows the grid and reads the replacements back, in the order of `missing`.
    std::vector<std::string> chooseReplacements(const std::vector<std::string>& missing,
                                                const InstalledFonts& installed) override;
    // "&Replace": the chosen font goes into the current row's replacement.
    void replaceCurrent();

    QTableWidget* Grid = nullptr;
    QPushButton* btOk = nullptr;
    QPushButton* btReplace = nullptr;
    QPushButton* btReset = nullptr;

private:
    std::vector<std::string> installed_;
};

} // namespace brevora
