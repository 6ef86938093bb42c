/*
 * A dialog with a single editable border-width list. load writes a width into its edit text, and
 * width reads the typed number back, or the old width when the text is not a whole number or is
 * negative.
 */
#include "shell/BorderDialog.h"

#include "shell/DialogParts.h"

#include <QComboBox>
#include <QLabel>
#include <QVBoxLayout>

namespace brevora {

TfrmBorder::TfrmBorder(QWidget* parent) : QDialog(parent)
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

// Setting the edit text rather than choosing a list row lets widths above 10 show as they are.
void TfrmBorder::load(int width) { cbWidth->setEditText(QString::number(width)); }

int TfrmBorder::width(int old) const
{
    bool ok = false;
    const int w = cbWidth->currentText().trimmed().toInt(&ok);
    // A negative width is no width: the old one stays.
    return ok && w >= 0 ? w : old;
}

} // namespace brevora
