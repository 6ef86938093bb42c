/*
 * Builds the "Form Setup" dialog: a three-entry method combo and an action memo, each captioned by
 * a buddy label. load puts values in, and method and action read them back after the caller runs
 * the dialog; the combo index is the method number.
 */
#include "shell/dialogs/FormSetupDialog.h"

#include "shell/dialogs/DialogParts.h"

#include <QComboBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace brevora {

FormSetupDialog::FormSetupDialog(QWidget* parent) : QDialog(parent)
{
    setObjectName("frmFormSetup");
    setWindowTitle("Form Setup");
    lbMethod = new QLabel("&Method:");
    cbMethod = new QComboBox;
    cbMethod->setObjectName("cbMethod");
    cbMethod->addItems({"None", "POST", "GET"});
    lbMethod->setBuddy(cbMethod);
    lbAction = new QLabel("&Action:");
    mAction = new QPlainTextEdit;
    mAction->setObjectName("mAction");
    // Tab moves focus onward instead of typing a tab character into the action.
    mAction->setTabChangesFocus(true);
    lbAction->setBuddy(mAction);
    auto* col = new QVBoxLayout(this);
    col->addWidget(lbMethod);
    col->addWidget(cbMethod);
    col->addWidget(lbAction);
    col->addWidget(mAction, 1);
    addOkCancel(*this, *col);
}

void FormSetupDialog::load(int method, const QString& action)
{
    // An out-of-range method such as -1 or 3 falls back to index 0, "None", so the combo shows
    // "None" rather than a blank.
    cbMethod->setCurrentIndex(method >= 0 && method <= 2 ? method : 0);
    mAction->setPlainText(action);
}

int FormSetupDialog::method() const { return cbMethod->currentIndex(); }

QString FormSetupDialog::action() const { return mAction->toPlainText(); }

} // namespace brevora
