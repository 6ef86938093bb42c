// The Window menu's arrangement and bar commands, Preferences, and the Help menu.
#include "canvas/ChildWin.h"
#include "settings/PreferencesClass.h"
#include "shell/MainForm.h"
#include "shell/PreferencesDialog.h"
#include "shell/Splash.h"

#include <QDesktopServices>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QToolBar>
#include <QUrl>

namespace brevora {

void TMainForm::WindowCascade1Execute() { mdiArea_->cascadeSubWindows(); }

namespace {

// Lays the windows side by side in one row or one column.
void tile(QMdiArea* area, bool horizontally)
{
    const auto windows = area->subWindowList();
    if (windows.isEmpty())
        return;
    const QRect all = area->viewport()->rect();
    const int n = int(windows.size());
    for (int i = 0; i < n; ++i) {
        QMdiSubWindow* w = windows[i];
        w->showNormal();
        if (horizontally) {
            const int h = all.height() / n;
            w->setGeometry(0, i * h, all.width(), h);
        } else {
            const int wd = all.width() / n;
            w->setGeometry(i * wd, 0, wd, all.height());
        }
    }
}

} // namespace

void TMainForm::WindowTileHorizontal1Execute() { tile(mdiArea_, true); }

void TMainForm::WindowTileVertical1Execute() { tile(mdiArea_, false); }

void TMainForm::WindowMinimizeAll1Execute()
{
    for (QMdiSubWindow* w : mdiArea_->subWindowList())
        w->showMinimized();
}

void TMainForm::WindowArrangeAll1Execute()
{
    // Minimised windows are lined up along the bottom of the area.
    const QRect all = mdiArea_->viewport()->rect();
    int x = 0;
    for (QMdiSubWindow* w : mdiArea_->subWindowList()) {
        if (!w->isMinimized())
            continue;
        const QSize s = w->size();
        w->move(x, all.height() - s.height());
        x += s.width();
    }
}

void TMainForm::WindowToolsExecute()
{
    tbTools_->setVisible(tbTools_->isHidden());
    updateActions();
}

void TMainForm::WindowStandardExecute()
{
    tbStandard_->setVisible(tbStandard_->isHidden());
    updateActions();
}

void TMainForm::EditPreferencesExecute()
{
    frmPreferences->loadFrom(prefs);
    if (frmPreferences->exec() != QDialog::Accepted)
        return;
    frmPreferences->storeInto(prefs);
    savePreferences();
    applyToolTipSwitch();
}

void TMainForm::savePreferences()
{
    prefs.save(paths_.settingsFile);
    // Every open document reads its own copy again.
    const PreferencesClass stored = PreferencesClass::load(paths_.settingsFile);
    for (TMDIChild* c : children())
        c->prefs = stored;
}

void TMainForm::HelpAbout1Execute()
{
    // A new splash without its timer: it stays until clicked.
    auto* splash = new TSplash;
    splash->show();
    splash->repaint();
}

void TMainForm::HelpContentsExecute()
{
    if (helpAvailable())
        QDesktopServices::openUrl(QUrl::fromLocalFile(paths_.helpFile));
}

} // namespace brevora
