/*
 * Implements the Progress interface as a tool window with a bar and two labels. start resets and
 * shows it, step advances the bar, note sets the two lines, and finish hides it. start, step and
 * note each end with pumpMessages, so the window repaints while the long work runs on the same
 * thread.
 */
#include "shell/StatusWindow.h"

#include "model/ObjectId.h"

#include <QLabel>
#include <QProgressBar>
#include <QVBoxLayout>

namespace brevora {

TfrmStatus::TfrmStatus(QWidget* parent) : QDialog(parent, Qt::Tool)
{
    setObjectName("frmStatus");
    setWindowTitle("Status");
    // Messages are processed while long work runs; nothing else may be started meanwhile.
    setWindowModality(Qt::ApplicationModal);
    auto* col = new QVBoxLayout(this);
    ProgressBar1 = new QProgressBar;
    ProgressBar1->setObjectName("ProgressBar1");
    lbStatus1 = new QLabel;
    lbStatus1->setObjectName("lbStatus1");
    lbStatus2 = new QLabel;
    lbStatus2->setObjectName("lbStatus2");
    col->addWidget(ProgressBar1);
    col->addWidget(lbStatus1);
    col->addWidget(lbStatus2);
    setMinimumWidth(360);
}

void TfrmStatus::start(int maximum)
{
    // A range of 0 to 0 would turn the bar into a busy indicator. Example: start(0) gives 0 to 1,
    // and the bar shows an empty bar instead.
    ProgressBar1->setRange(0, std::max(1, maximum));
    ProgressBar1->setValue(0);
    lbStatus1->clear();
    lbStatus2->clear();
    show();
    raise();
    pumpMessages();
}

void TfrmStatus::step()
{
    // Steps past the maximum leave the bar full rather than going out of range.
    ProgressBar1->setValue(std::min(ProgressBar1->maximum(), ProgressBar1->value() + 1));
    pumpMessages();
}

void TfrmStatus::note(std::string_view line1, std::string_view line2)
{
    lbStatus1->setText(QString::fromUtf8(line1.data(), qsizetype(line1.size())));
    lbStatus2->setText(QString::fromUtf8(line2.data(), qsizetype(line2.size())));
    pumpMessages();
}

void TfrmStatus::finish() { hide(); }

} // namespace brevora
