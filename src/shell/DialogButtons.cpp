/*
 * Builds the Ok/Cancel row: a stretch pushes both buttons to the right, Cancel before Ok, and the
 * row is appended to the end of the given layout.
 */
#include "shell/DialogButtons.h"

#include <QBoxLayout>
#include <QDialog>
#include <QPushButton>

namespace brevora {

OkCancel addOkCancel(QDialog& dialog, QBoxLayout& layout)
{
    OkCancel b;
    b.ok = new QPushButton("&Ok");
    b.ok->setObjectName("bOk");
    b.ok->setDefault(true);
    b.cancel = new QPushButton("&Cancel");
    b.cancel->setObjectName("bCancel");
    auto* row = new QHBoxLayout;
    row->addStretch();
    row->addWidget(b.cancel);
    row->addWidget(b.ok);
    layout.addLayout(row);
    // Ok is the default button, so Enter accepts the dialog as a click on Ok would.
    QObject::connect(b.ok, &QPushButton::clicked, &dialog, &QDialog::accept);
    QObject::connect(b.cancel, &QPushButton::clicked, &dialog, &QDialog::reject);
    return b;
}

} // namespace brevora
