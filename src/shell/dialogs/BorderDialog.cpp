/*
 * Builds the "Border" dialog around one editable combo of widths. load shows the current width
 * before the dialog runs, and width reads the text back afterwards, falling back to the old width
 * when the text is unusable.
 */
#include "shell/dialogs/BorderDialog.h"

#include "shell/dialogs/DialogParts.h"

#include <QComboBox>
#include <QLabel>
#include <QVBoxLayout>

namespace brevora {

BorderDialog::BorderDialog(QWidget* parent) : QDialog(parent)
{
    setObjectName("frmBorder");
    setWindowTitle("Border");
    lbWidth = new QLabel("&Width");
    cbWidth = borderWidthCombo("cbWidth");
    lbWidth->setBuddy(cbWidth);
    auto* col = new QVBoxLayout(this);
    col->addWidget(lbWidth);
    col->addWidget(cbWidth);
    addOkCancel(*this, *col);
}

// The edit text is set directly, so a width not among the listed items still shows.
void BorderDialog::load(int width) { cbWidth->setEditText(QString::number(width)); }

int BorderDialog::width(int old) const
{
    bool ok = false;
    // For example "3" gives 3, while "x" or "-2" give old.
    const int w = cbWidth->currentText().trimmed().toInt(&ok);
    // A negative width is no width: the old one stays.
    return ok && w >= 0 ? w : old;
}

} // namespace brevora
