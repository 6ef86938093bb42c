/*
 * Builds the Status tool window and implements the progress calls on it. start sets the bar's
 * range and clears both lines before it shows and raises the window; step advances the bar and
 * note replaces both lines. finish only hides the window, so the same window can be started again.
 * start, step and note each end by calling pumpMessages().
 */
#include "shell/window/StatusWindow.h"

#include "model/ObjectId.h"

#include <QLabel>
#include <QProgressBar>
#include <QVBoxLayout>

namespace brevora {

StatusWindow::StatusWindow(QWidget* parent) : QDialog(parent, Qt::Tool)
{
    setObjectName("frmStatus");
    setWindowTitle("Status");
    // Messages are processed while long work runs; nothing else may be started meanwhile.
    setWindowModality(Qt::ApplicationModal);
    auto* col = new QVBoxLayout(this);
    progressBar = new QProgressBar;
    progressBar->setObjectName("ProgressBar1");
    statusLine1 = new QLabel;
    statusLine1->setObjectName("lbStatus1");
    statusLine2 = new QLabel;
    statusLine2->setObjectName("lbStatus2");
    col->addWidget(progressBar);
    col->addWidget(statusLine1);
    col->addWidget(statusLine2);
    setMinimumWidth(360);
}

void StatusWindow::start(int maximum)
{
    // A QProgressBar whose range is 0..0 turns into a busy indicator; std::max keeps the range at
    // least 0..1, so start(0) still gives a normal bar.
    progressBar->setRange(0, std::max(1, maximum));
    progressBar->setValue(0);
    statusLine1->clear();
    statusLine2->clear();
    show();
    raise();
    pumpMessages();
}

void StatusWindow::step()
{
    // Steps beyond the announced maximum leave the bar full: with range 0..3, a fourth step keeps
    // the value at 3.
    progressBar->setValue(std::min(progressBar->maximum(), progressBar->value() + 1));
    pumpMessages();
}

void StatusWindow::note(std::string_view line1, std::string_view line2)
{
    statusLine1->setText(QString::fromUtf8(line1.data(), qsizetype(line1.size())));
    statusLine2->setText(QString::fromUtf8(line2.data(), qsizetype(line2.size())));
    pumpMessages();
}

void StatusWindow::finish() { hide(); }

} // namespace brevora
