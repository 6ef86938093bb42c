/*
 * Builds a resizable dialog around a single plain-text editor, memo, with OK and Cancel buttons.
 * The dialog neither loads nor saves any text: whatever memo holds when exec returns is left for
 * the caller to read.
 */
#include "shell/SourceCodeDialog.h"

#include <QDialogButtonBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace brevora {

TfrmHTMLBoxSource::TfrmHTMLBoxSource(QWidget* parent) : QDialog(parent)
{
    setObjectName("frmHTMLBoxSource");
    setWindowTitle("HTML Box Source Edit");
    setSizeGripEnabled(true);
    resize(560, 420);
    auto* column = new QVBoxLayout(this);
    memo = new QPlainTextEdit;
    memo->setObjectName("Memo1");
    memo->setAccessibleName("HTML source");
    // With wrapping off, each source line stays one line and long lines scroll sideways.
    memo->setLineWrapMode(QPlainTextEdit::NoWrap);
    memo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // The stretch factor of 1 gives all extra height to the editor when the dialog is resized.
    column->addWidget(memo, 1);
    auto* buttons = new QDialogButtonBox;
    buttons->addButton("&Ok", QDialogButtonBox::AcceptRole)->setDefault(true);
    buttons->addButton("&Cancel", QDialogButtonBox::RejectRole);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    column->addWidget(buttons);
}

} // namespace brevora
