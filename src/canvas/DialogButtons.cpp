#include "canvas/DialogButtons.h"

#include <QBoxLayout>
#include <QDialog>
#include <QPushButton>

namespace brevora {

QDialogButtonBox* dialogButtons(QDialog* dialog, const char* ok)
{
    auto* buttons = new QDialogButtonBox;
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
