#pragma once
// ExtendedAttributesDialog, "Extended Attributes": the extra HTML attributes of a box, a page's <BODY>
// or <FORM> tag or a table cell's <TD> and <TR>, or a list of name=value entries (meta
// tags, hidden fields) in a grid. One instance serves every caller:
//
//     ExtendedAttributesDialog& d = form.form<ExtendedAttributesDialog>();
//     if (auto text = d.editTag("Extended Attributes for <TD>", "<TD>", cell.extTag))
//         ...store *text...
//
// Every call shows the dialog through dialogs() and answers nothing on Cancel.
#include <QDialog>
#include <optional>
#include <string>
#include <vector>

class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace brevora {

class NameValueDialog;

// The three extra-attribute texts of a box.
struct ExtendedTexts {
    std::string div;      // extDiv: written into the box's <DIV> tag
    std::string divStyle; // extDivStyle: written into that tag's style attribute
    std::string tag;      // extTag: written into the box's own tag

    bool operator==(const ExtendedTexts&) const = default;
};

class ExtendedAttributesDialog : public QDialog {
    Q_OBJECT
public:
    explicit ExtendedAttributesDialog(QWidget* parent = nullptr);

    // A box's three texts. tag names the box's own tag ("<IMG>", "<INPUT>" ...; empty: the
    // third line shows without a tag name); tagShown false hides the third line.
    std::optional<ExtendedTexts> editBox(const QString& tag, bool tagShown, const ExtendedTexts& texts);
    // The extra attributes of one tag alone, under a caption: only the third line shows.
    std::optional<std::string> editTag(const QString& caption, const QString& tag, const std::string& text);
    // A list of name=value entries in the grid, under a caption. Rows whose name and value
    // are both empty are left out of the answer.
    std::optional<std::vector<std::string>> editList(const QString& caption, const std::vector<std::string>& entries);

    // The grid: one row per entry, one empty row for an empty list.
    void setGridEntries(const std::vector<std::string>& entries);
    std::vector<std::string> gridEntries() const;
    // "New": an entry typed in "Edit Name / Value" fills the single empty starting row
    // while it is the only row, and is appended otherwise. "Edit": the current row in
    // that dialog. "Delete": removes the current row.
    void addEntry();
    void editEntry();
    void deleteEntry();
    NameValueDialog& nameValueDialog();

    QLabel* lbDiv = nullptr;
    QLineEdit* edDiv = nullptr;
    QLabel* lbDivStyle = nullptr;
    QLineEdit* edDivStyle = nullptr;
    QLabel* lbTag = nullptr;
    QLineEdit* edTag = nullptr;
    QTableWidget* sgValues = nullptr;
    QPushButton* bNew = nullptr;
    QPushButton* bEdit = nullptr;
    QPushButton* bDelete = nullptr;
    QPushButton* bOk = nullptr;
    QPushButton* bCancel = nullptr;

private:
    // Shows the three lines (each as asked) or the grid.
    void showLines(bool div, bool divStyle, bool tag, const QString& tagName);
    void showGrid();
    void setRow(int row, const QString& name, const QString& value);
    bool rowEmpty(int row) const;
    bool run(const QString& caption);

    NameValueDialog* nameValue_ = nullptr;
};

} // namespace brevora
