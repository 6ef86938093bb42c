/*
 * Shows an HTML box's source in one plain-text memo for editing by hand, in a resizable dialog
 * with the dialog's buttons below.
 */
#include "shell/dialogs/SourceCodeDialog.h"

#include "canvas/DialogButtons.h"

#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace brevora {

SourceCodeDialog::SourceCodeDialog(QWidget* parent) : QDialog(parent)
{
    setObjectName("frmHTMLBoxSource");
    setWindowTitle("HTML Box Source Edit");
    setSizeGripEnabled(true);
    resize(560, 420);
    auto* column = new QVBoxLayout(this);
    memo = new QPlainTextEdit;
    memo->setObjectName("Memo1");
    memo->setAccessibleName("HTML source");
    // There is no wrapping and both scroll bars always show, so each source line stays on one line
    // and long lines scroll sideways.
    memo->setLineWrapMode(QPlainTextEdit::NoWrap);
    memo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    column->addWidget(memo, 1);
    column->addWidget(dialogButtons(this));
}

} // namespace brevora
