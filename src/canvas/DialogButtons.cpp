#include "canvas/DialogButtons.h"

#include <QBoxLayout>
#include <QDialog>
#include <QPushButton>

namespace brevora {

QDialogButtonBox* dialogButtons(QDialog* dialog, const char* ok)
{
    // Made in the dialog, so that the default button is the dialog's own from the start:
    // otherwise the dialog makes the first other push button its default as it shows, and
    // Enter would run that button.
    auto* buttons = new QDialogButtonBox(dialog);
    QPushButton* accept = buttons->addButton(ok, QDialogButtonBox::AcceptRole);
    accept->setDefault(true);
    accept->setObjectName("bOk");
    buttons->addButton("&Cancel", QDialogButtonBox::RejectRole)->setObjectName("bCancel");
    QObject::connect(buttons, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
    return buttons;
}

OkCancel addOkCancel(QDialog& dialog, QBoxLayout& layout)
{
    QDialogButtonBox* buttons = dialogButtons(&dialog);
    layout.addWidget(buttons);
    return {buttons->findChild<QPushButton*>("bOk"), buttons->findChild<QPushButton*>("bCancel")};
}

} // namespace brevora
