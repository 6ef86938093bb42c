/*
 * Lays out the bottom panel in one row and turns its edits into signals: Enter in the zoom box
 * emits zoomEntered, a page picked by the user emits pageChosen. The panel starts with no
 * document; showZoom and showPages enable the controls again, and PanelProgress drives the
 * progress bar, which stays hidden outside a start-to-finish run.
 */
#include "shell/window/BottomPanel.h"

#include "model/ObjectId.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>

namespace brevora {

BottomPanel::BottomPanel(QWidget* parent) : QWidget(parent)
{
    setObjectName("BottomPanel");
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(4, 2, 4, 2);
    edZoom = new QLineEdit("100%");
    edZoom->setObjectName("edZoom");
    edZoom->setToolTip("Zoom Percent");
    edZoom->setAccessibleName("Zoom Percent");
    edZoom->setFixedWidth(70);
    row->addWidget(edZoom);
    lbPage = new QLabel("Page:");
    row->addWidget(lbPage);
    cbPages = new QComboBox;
    cbPages->setObjectName("cbPages");
    lbPage->setBuddy(cbPages);
    cbPages->setMinimumWidth(160);
    cbPages->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    row->addWidget(cbPages);
    progressBar = new QProgressBar;
    progressBar->setObjectName("ProgressBar1");
    progressBar->setMaximumWidth(200);
    progressBar->hide();
    row->addWidget(progressBar);
    row->addStretch(1);
    lbUpdate = new QLabel;
    lbUpdate->setObjectName("lbUpdate");
    lbUpdate->hide();
    row->addWidget(lbUpdate);

    connect(edZoom, &QLineEdit::returnPressed, this, [this] { emit zoomEntered(edZoom->text()); });
    connect(cbPages, &QComboBox::activated, this, [this](int i) { emit pageChosen(i); });
    // The constructor ends in the no-document state, so both controls start empty and disabled.
    clearDocument();
}

void BottomPanel::clearDocument()
{
    edZoom->clear();
    edZoom->setEnabled(false);
    cbPages->clear();
    cbPages->setEnabled(false);
}

void BottomPanel::showPages(const QStringList& titles, int current)
{
    // Signals stay blocked while the list is refilled and the current page set, so the combo box
    // emits none for this change.
    cbPages->blockSignals(true);
    cbPages->clear();
    cbPages->addItems(titles);
    cbPages->setCurrentIndex(current);
    cbPages->setEnabled(true);
    cbPages->blockSignals(false);
}

void BottomPanel::showZoom(const QString& text)
{
    edZoom->setEnabled(true);
    edZoom->setText(text);
}

void PanelProgress::start(int maximum)
{
    // A maximum of 0 or less still gives the range 0 to 1, so the bar never has an empty range.
    panel_.progressBar->setRange(0, std::max(1, maximum));
    panel_.progressBar->setValue(0);
    panel_.progressBar->show();
    pumpMessages();
}

void PanelProgress::step()
{
    panel_.progressBar->setValue(panel_.progressBar->value() + 1);
    pumpMessages();
}

void PanelProgress::finish() { panel_.progressBar->hide(); }

} // namespace brevora
