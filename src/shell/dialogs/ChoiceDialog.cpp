/*
 * Builds the "Choice" dialog for one list-box entry: a line edit for the text shown, a multi-line
 * edit for its value and a Selected check box, above the standard buttons. preset fills the three
 * fields before the dialog runs, and callers read the widgets directly afterwards.
 */
#include "shell/dialogs/ChoiceDialog.h"

#include "shell/dialogs/DialogParts.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace brevora {

ChoiceDialog::ChoiceDialog(QWidget* parent) : QDialog(parent)
{
    setObjectName("frmChoice");
    setWindowTitle("Choice");
    auto* col = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    edChoice = new QLineEdit;
    edChoice->setObjectName("edChoice");
    form->addRow("Choice", edChoice);
    mValue = new QPlainTextEdit;
    mValue->setObjectName("mValue");
    // Tab moves focus out of the value box instead of typing a tab character into the value.
    mValue->setTabChangesFocus(true);
    form->addRow("Value", mValue);
    cbSelected = new QCheckBox("Selected");
    cbSelected->setObjectName("cbSelected");
    form->addRow(cbSelected);
    col->addLayout(form);
    col->addWidget(dialogButtons(this));
}

// Overwrites all three fields, so nothing is left over from an entry shown earlier.
void ChoiceDialog::preset(const QString& choice, const QString& value, bool selected)
{
    edChoice->setText(choice);
    mValue->setPlainText(value);
    cbSelected->setChecked(selected);
}

} // namespace brevora
