#include "shell/BorderDialog.h"

#include "shell/DialogButtons.h"

#include <QComboBox>
#include <QLabel>
#include <QVBoxLayout>

namespace brevora {

TfrmBorder::TfrmBorder(QWidget* parent) : QDialog(parent)
{
    setObjectName("frmBorder");
    setWindowTitle("Border");
    lbWidth = new QLabel("&Width");
    cbWidth = new QComboBox;
    cbWidth->setObjectName("cbWidth");
    cbWidth->setEditable(true);
    cbWidth->setInsertPolicy(QComboBox::NoInsert);
    for (int i = 0; i <= 10; ++i)
        cbWidth->addItem(QString::number(i));
    lbWidth->setBuddy(cbWidth);
    auto* col = new QVBoxLayout(this);
    col->addWidget(lbWidth);
    col->addWidget(cbWidth);
    addOkCancel(*this, *col);
}

void TfrmBorder::load(int width) { cbWidth->setEditText(QString::number(width)); }

int TfrmBorder::width(int old) const
{
    bool ok = false;
    const int w = cbWidth->currentText().trimmed().toInt(&ok);
    // A negative width is no width: the old one stays.
    return ok && w >= 0 ? w : old;
}

} // namespace brevora
