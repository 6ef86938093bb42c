// The Window menu's arrangement and bar commands, Preferences, and the Help menu.
#include "canvas/DocumentWindow.h"
#include "settings/Preferences.h"
#include "canvas/DialogRunner.h"
#include "shell/commands/CommandList.h"
#include "shell/window/MainWindow.h"
#include "shell/dialogs/PreferencesDialog.h"
#include "shell/window/SplashScreen.h"

#include <QDesktopServices>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QToolBar>
#include <QUrl>

namespace brevora {

namespace {

// Lays the windows side by side in one row or one column.
void tile(QMdiArea* area, bool horizontally)
{
    // Windows are laid out in the area's list order, and nothing is done when the area holds no
    // window.
    const auto windows = area->subWindowList();
    if (windows.isEmpty())
        return;
    const QRect all = area->viewport()->rect();
    const int n = int(windows.size());
    for (int i = 0; i < n; ++i) {
        QMdiSubWindow* w = windows[i];
        // Restores each window to normal first, so a minimised or maximised window also takes the
        // geometry set below.
        w->showNormal();
        if (horizontally) {
            // Integer division leaves any remainder unused: three windows in a viewport 100 high
            // get height 33 at y 0, 33 and 66, and the last pixel row stays empty.
            const int h = all.height() / n;
            w->setGeometry(0, i * h, all.width(), h);
        } else {
            const int wd = all.width() / n;
            w->setGeometry(i * wd, 0, wd, all.height());
        }
    }
}

void minimizeAll(MainWindow& f)
{
    for (QMdiSubWindow* w : f.mdiArea()->subWindowList())
        w->showMinimized();
}

void arrangeAll(MainWindow& f)
{
    // Minimised windows are lined up along the bottom of the area.
    const QRect all = f.mdiArea()->viewport()->rect();
    // The running x places each minimised window right after the previous one's width, left to
    // right in list order; windows that are not minimised are left where they are.
    int x = 0;
    for (QMdiSubWindow* w : f.mdiArea()->subWindowList()) {
        if (!w->isMinimized())
            continue;
        const QSize s = w->size();
        w->move(x, all.height() - s.height());
        x += s.width();
    }
}

// Shows a hidden bar and hides a shown one.
void toggleBar(QToolBar* bar) { bar->setVisible(bar->isHidden()); }

void editPreferences(MainWindow& f)
{
    // The dialog is refilled from the current preferences each time, so edits left in it by a
    // cancelled run do not carry over.
    f.preferencesDialog->loadFrom(f.prefs);
    if (dialogs().exec(*f.preferencesDialog) != QDialog::Accepted)
        return;
    // Only an accepted dialog reaches here: its values are stored, saved, and then the tooltip
    // switch is applied from the updated preferences.
    f.preferencesDialog->storeInto(f.prefs);
    f.savePreferences();
    f.applyToolTipSwitch();
}

void helpAbout(MainWindow&)
{
    // A new splash without its timer: it stays until clicked.
    auto* splash = new SplashScreen;
    // The repaint draws the splash at once rather than waiting for the event loop.
    splash->show();
    splash->repaint();
}

void helpContents(MainWindow& f)
{
    // Does nothing when no help is available.
    if (f.helpAvailable())
        QDesktopServices::openUrl(QUrl::fromLocalFile(f.paths().helpFile));
}

} // namespace

void registerWindowCommands(CommandRegistry& r)
{
    r.add("WindowCascade1", [](MainWindow& f) { f.mdiArea()->cascadeSubWindows(); });
    r.add("WindowTileHorizontal1", [](MainWindow& f) { tile(f.mdiArea(), true); });
    r.add("WindowTileVertical1", [](MainWindow& f) { tile(f.mdiArea(), false); });
    r.add("WindowMinimizeAll1", minimizeAll);
    r.add("WindowArrangeAll1", arrangeAll);
    r.add("WindowTools1", [](MainWindow& f) { toggleBar(f.toolsBar()); });
    r.add("WindowStandardToolbar1", [](MainWindow& f) { toggleBar(f.standardBar()); });
    r.add("EditPreferences1", editPreferences);
    r.add("HelpAbout1", helpAbout);
    r.add("HelpContents1", helpContents);
}


} // namespace brevora
