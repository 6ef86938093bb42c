/*
 * Builds a dialog with one label and one line edit for a tag's extra attributes. editTagAttributes
 * takes the form's instance of the dialog, presets the title, label and text, runs it through the
 * dialog runner, and copies the line back only when the dialog is accepted.
 */
#include "shell/TagAttributes.h"

#include "canvas/DialogRunner.h"
#include "shell/DialogParts.h"
#include "shell/MainForm.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace brevora {

TfrmTagAttributes::TfrmTagAttributes(QWidget* parent) : QDialog(parent)
{
    setObjectName("frmTagAttributes");
    auto* col = new QVBoxLayout(this);
    lbTag = new QLabel;
    edTag = new QLineEdit;
    edTag->setObjectName("edTag");
    lbTag->setBuddy(edTag);
    col->addWidget(lbTag);
    col->addWidget(edTag);
    col->addWidget(dialogButtons(this));
    // Sets only the width and keeps the height the layout gives.
    resize(420, height());
}

void TfrmTagAttributes::preset(const QString& tag, const QString& text)
{
    setWindowTitle("Extended Attributes for " + tag);
    lbTag->setText("Extended attributes for " + tag);
    edTag->setText(text);
}

bool editTagAttributes(TMainForm& form, const QString& tag, std::string& text)
{
    auto& dlg = form.form<TfrmTagAttributes>();
    dlg.preset(tag, QString::fromStdString(text));
    // On Cancel, text keeps the caller's value.
    if (dialogs().exec(dlg) != QDialog::Accepted)
        return false;
    text = dlg.edTag->text().toStdString();
    return true;
}

} // namespace brevora
