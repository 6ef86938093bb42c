/*
 * Shows a non-modal start window that stays above other windows and offers intro, new-document and
 * open commands along with a list of recent documents. Each command is a flat button with a drawn
 * round button beside it that forwards its click. The dialog only emits signals, closing itself
 * first for new and open, and leaves the work to whoever listens. The recent list and the startup
 * checkbox are read from the preferences file on every show, and the checkbox writes each change
 * straight back.
 */
#include "shell/dialogs/WelcomeDialog.h"

#include "settings/Preferences.h"
#include "shell/dialogs/FileDialogs.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QToolButton>

namespace brevora {

namespace {

// The round button beside each command.
QToolButton* circle(QWidget* parent)
{
    auto* b = new QToolButton(parent);
    QPixmap p(20, 20);
    p.fill(Qt::transparent);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    g.setPen(QPen(QColor(40, 80, 150), 2));
    g.setBrush(QColor(120, 170, 230));
    // With a 2-pixel pen, a 16-pixel circle placed at 2,2 keeps its ring inside the 20 x 20
    // pixmap.
    g.drawEllipse(2, 2, 16, 16);
    g.end();
    b->setIcon(QIcon(p));
    b->setAutoRaise(true);
    return b;
}

} // namespace

WelcomeDialog::WelcomeDialog(const QString& settingsFile, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowStaysOnTopHint), settingsFile_(settingsFile)
{
    setObjectName("frmWelcome");
    setWindowTitle("Welcome");
    setModal(false);
    auto* grid = new QGridLayout(this);
    auto* title = new QLabel("<b>Welcome to Brevora</b>");
    grid->addWidget(title, 0, 0, 1, 3);

    auto addCommand = [&](int row, const QString& text, QPushButton*& button) {
        QToolButton* c = circle(this);
        button = new QPushButton(text);
        button->setFlat(true);
        button->setStyleSheet("text-align: left");
        grid->addWidget(c, row, 0);
        grid->addWidget(button, row, 1);
        // The circle forwards its click to the button, so a command runs the same handler
        // whichever of the two is clicked.
        connect(c, &QToolButton::clicked, button, &QPushButton::click);
    };
    addCommand(1, "Intro", btIntro);
    addCommand(2, "New Document", btNew);
    addCommand(3, "Open Document", btOpen);
    addCommand(4, "Open Recent", btOpenRecent);
    lbRecent = new QListWidget;
    lbRecent->setObjectName("lbRecent");
    lbRecent->setAccessibleName("Recent Documents");
    grid->addWidget(lbRecent, 5, 1, 1, 2);
    cbShowAtStartup = new QCheckBox("Show At Startup");
    grid->addWidget(cbShowAtStartup, 6, 1);
    btClose = new QPushButton("Close");
    grid->addWidget(btClose, 6, 2);

    connect(btIntro, &QPushButton::clicked, this, &WelcomeDialog::introRequested);
    connect(btNew, &QPushButton::clicked, this, [this] {
        close();
        emit newRequested();
    });
    connect(btOpen, &QPushButton::clicked, this, &WelcomeDialog::openChosen);
    // "Open Recent" is only the heading of the list.
    connect(btClose, &QPushButton::clicked, this, &QDialog::close);
    // The item text is the file name alone, and a click copies it into the list's tooltip.
    connect(lbRecent, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { lbRecent->setToolTip(item->text()); });
    connect(lbRecent, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* item) {
        const int row = lbRecent->row(item);
        // fillRecent fills the rows and recentPaths together, so a row indexes its full path; the
        // check drops any item outside that range.
        if (row < 0 || row >= recentPaths.size())
            return;
        const QString path = recentPaths[row];
        close();
        emit openRequested(path);
    });
    connect(cbShowAtStartup, &QCheckBox::toggled, this, [this](bool on) {
        // Takes effect at once: read, change the one value, write back.
        Preferences p = Preferences::load(settingsFile_);
        p.welcome = on;
        p.save(settingsFile_);
    });
}

void WelcomeDialog::fillRecent()
{
    const Preferences p = Preferences::load(settingsFile_);
    lbRecent->clear();
    recentPaths.clear();
    for (const std::string& doc : p.docs) {
        const QString path = QString::fromStdString(doc);
        // Empty entries and files no longer on disk are skipped in both lists, which keeps them
        // aligned.
        if (path.isEmpty() || !QFileInfo::exists(path))
            continue;
        lbRecent->addItem(QFileInfo(path).fileName());
        recentPaths << path;
    }
    // Signals are blocked so that showing the stored value does not trigger a write back to the
    // preferences file.
    cbShowAtStartup->blockSignals(true);
    cbShowAtStartup->setChecked(p.welcome);
    cbShowAtStartup->blockSignals(false);
}

void WelcomeDialog::showEvent(QShowEvent* e)
{
    // Refilled on every show, so deleted files drop out of the list and the checkbox matches the
    // file.
    fillRecent();
    QDialog::showEvent(e);
}

void WelcomeDialog::openChosen()
{
    const QString path = askOpenFile(this, "Open", kOpenFilter, "bvd");
    // If the choice is cancelled, the window stays open.
    if (path.isEmpty())
        return;
    close();
    emit openRequested(path);
}

} // namespace brevora
