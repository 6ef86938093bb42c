/*
 * Builds the "Edit Name / Value" dialog, a name line and a value memo. edit fills both from an
 * entry, runs the dialog modally through dialogs() and returns the typed pair only on acceptance.
 * The same dialog can be reused, since edit overwrites both fields each time.
 */
#include "shell/dialogs/NameValueDialog.h"

#include "canvas/DialogRunner.h"
#include "shell/dialogs/DialogParts.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace brevora {

NameValueDialog::NameValueDialog(QWidget* parent) : QDialog(parent)
{
    setObjectName("frmNameValue");
    setWindowTitle("Edit Name / Value");
    lbName = new QLabel("&Name:");
    edName = new QLineEdit;
    edName->setObjectName("edName");
    lbName->setBuddy(edName);
    lbValue = new QLabel("&Value:");
    mValue = new QPlainTextEdit;
    mValue->setObjectName("mValue");
    mValue->setTabChangesFocus(true);
    lbValue->setBuddy(mValue);
    auto* col = new QVBoxLayout(this);
    col->addWidget(lbName);
    col->addWidget(edName);
    col->addWidget(lbValue);
    col->addWidget(mValue, 1);
    // The OK and Cancel buttons made by addOkCancel are kept as bOk and bCancel.
    const OkCancel buttons = addOkCancel(*this, *col);
    bOk = buttons.ok;
    bCancel = buttons.cancel;
}

std::optional<NameValueDialog::Entry> NameValueDialog::edit(const Entry& entry)
{
    edName->setText(entry.name);
    mValue->setPlainText(entry.value);
    // Focus starts on the name, so typing goes there first.
    edName->setFocus();
    // Any close other than accept returns nothing, and the caller keeps its own entry.
    if (dialogs().exec(*this) != QDialog::Accepted)
        return std::nullopt;
    return Entry{edName->text(), mValue->toPlainText()};
}

} // namespace brevora
