#pragma once
// Extra attributes of one tag, typed as one line of text ("Extended Attributes for " and
// the tag). The property palette's "Cell Extended" and "Row Extended" edit a table cell's
// <TD> and <TR> attributes through it.
#include <QDialog>
#include <QString>
#include <string>

class QLabel;
class QLineEdit;

namespace brevora {

class TMainForm;

// The one-line form of the extended-attributes dialog.
class TfrmTagAttributes : public QDialog {
    Q_OBJECT
public:
    explicit TfrmTagAttributes(QWidget* parent = nullptr);
    void preset(const QString& tag, const QString& text);

    QLabel* lbTag = nullptr;
    QLineEdit* edTag = nullptr;
};

// Shows the attributes of the tag for editing; true (with text changed) on OK.
bool editTagAttributes(TMainForm& form, const QString& tag, std::string& text);

} // namespace brevora
