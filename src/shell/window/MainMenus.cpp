// The main window's menu bar, built from the action table, and the two menus whose items
// change: the Window menu's document entries and Open Recent.
#include "canvas/DocumentWindow.h"
#include "shell/window/ActionRegistry.h"
#include "shell/window/MainWindow.h"

#include <QAction>
#include <QFileInfo>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>

namespace brevora {

namespace {
const char* kDocumentEntry = "windowDocumentEntry";
}

void MainWindow::buildMenus()
{
    registry_->build(this, menuBar(), *commands_);
    // Each top-level menu recomputes its items when it opens.
    for (const QString& path : registry_->topMenus()) {
        QMenu* m = registry_->menu(path);
        connect(m, &QMenu::aboutToShow, this, &MainWindow::updateActions);
    }
    connect(registry_->menu("&Window"), &QMenu::aboutToShow, this, &MainWindow::refreshWindowMenu);
    connect(registry_->menu("&File|Open Recent"), &QMenu::aboutToShow, this, &MainWindow::refreshRecentMenu);
}

void MainWindow::refreshWindowMenu()
{
    QMenu* menu = registry_->menu("&Window");
    // The entries of the previous opening go first.
    for (QAction* a : menu->actions())
        if (a->property(kDocumentEntry).toBool()) {
            menu->removeAction(a);
            a->deleteLater();
        }
    const auto windows = mdiArea_->subWindowList(QMdiArea::StackingOrder);
    DocumentWindow* active = activeChild();
    int number = 1;
    for (QMdiSubWindow* sub : windows) {
        auto* child = qobject_cast<DocumentWindow*>(sub->widget());
        if (!child)
            continue;
        QAction* a = menu->addAction(QString::number(number++) + " " + child->windowTitle());
        a->setProperty(kDocumentEntry, true);
        a->setCheckable(true);
        a->setChecked(child == active);
        connect(a, &QAction::triggered, this, [this, sub] {
            sub->raise();
            mdiArea_->setActiveSubWindow(sub);
            if (auto* c = qobject_cast<DocumentWindow*>(sub->widget()))
                c->selectionChanged();
        });
    }
}

void MainWindow::refreshRecentMenu()
{
    // Entries whose file has gone are blanked first.
    for (std::string& d : recentDocs)
        if (!d.empty() && !QFileInfo::exists(QString::fromStdString(d)))
            d.clear();
    int shown = 0;
    for (const std::string& d : recentDocs) {
        if (d.empty())
            continue;
        QAction* a = registry_->action("Doc" + QString::number(shown + 1));
        a->setText(QFileInfo(QString::fromStdString(d)).fileName());
        a->setData(QString::fromStdString(d));
        a->setVisible(true);
        ++shown;
        if (shown == 5)
            break;
    }
    for (int i = shown; i < 5; ++i)
        registry_->action("Doc" + QString::number(i + 1))->setVisible(false);
}

} // namespace brevora
