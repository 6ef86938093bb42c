/*
 * Catches Ctrl+Tab and Ctrl+Shift+Tab across the application and moves the focus to the next or
 * previous pane of the main window: the active document window, the visible palettes, then the
 * tools and standard bars, listed anew at each key. Ctrl+PageDown and Ctrl+PageUp turn the tab
 * page around the focused widget instead. The filter consumes the keys it uses; any other key, or
 * a Tab typed in another window such as a dialog, goes on as usual.
 */
#include "shell/window/FocusCycle.h"

#include "canvas/DocumentWindow.h"
#include "shell/palettes/Palette.h"
#include "shell/window/MainWindow.h"

#include <QApplication>
#include <QKeyEvent>
#include <QTabWidget>
#include <QToolBar>

#include <algorithm>

namespace brevora {

namespace {

bool takesTabFocus(const QWidget* w, const QWidget* pane)
{
    // Visibility counts only up to the pane, so a control hidden by its own ancestors inside the
    // pane is passed over.
    return (w->focusPolicy() & Qt::TabFocus) && w->isEnabled() && w->isVisibleTo(pane);
}

// Gives the pane the focus: where it last was inside it, or its first control.
void focusPane(QWidget* pane)
{
    QWidget* window = pane->window();
    // A palette may be a window of its own, so that window is raised and activated first.
    if (window != QApplication::activeWindow()) {
        window->raise();
        window->activateWindow();
        QApplication::setActiveWindow(window);
    }
    if (auto* child = qobject_cast<DocumentWindow*>(pane)) {
        child->setFocus(Qt::TabFocusReason);
        return;
    }
    QWidget* last = pane->focusWidget();
    // The remembered focus is used only if it still lies inside the pane and can still take Tab
    // focus.
    if (last && last != pane && pane->isAncestorOf(last) && takesTabFocus(last, pane)) {
        last->setFocus(Qt::TabFocusReason);
        return;
    }
    for (QWidget* w = pane->nextInFocusChain(); w && w != pane; w = w->nextInFocusChain())
        if (pane->isAncestorOf(w) && takesTabFocus(w, pane)) {
            w->setFocus(Qt::TabFocusReason);
            return;
        }
    pane->setFocus(Qt::TabFocusReason);
}

} // namespace

FocusCycle::FocusCycle(MainWindow& form) : QObject(&form), form_(form)
{
    setObjectName("focusCycle");
    qApp->installEventFilter(this);
}

std::vector<QWidget*> FocusCycle::panes() const
{
    std::vector<QWidget*> panes;
    if (DocumentWindow* child = form_.activeChild(); child && child->isVisible())
        panes.push_back(child);
    for (Palette* p : form_.findChildren<Palette*>(Qt::FindDirectChildrenOnly))
        if (p->isVisible())
            panes.push_back(p);
    for (QToolBar* bar : {form_.toolsBar(), form_.standardBar()})
        if (bar->isVisible())
            panes.push_back(bar);
    return panes;
}

QWidget* FocusCycle::paneOf(QWidget* focus) const
{
    for (QWidget* pane : panes())
        if (focus && (pane == focus || pane->isAncestorOf(focus)))
            return pane;
    return nullptr;
}

void FocusCycle::step(bool forward)
{
    const std::vector<QWidget*> all = panes();
    if (all.empty())
        return;
    const auto n = std::ptrdiff_t(all.size());
    const auto at = std::find(all.begin(), all.end(), paneOf(QApplication::focusWidget())) - all.begin();
    // With three panes, focus outside all of them starts at 0 forward or 2 backward; from pane 2,
    // forward gives (2+1)%3 = 0 and backward (2+2)%3 = 1.
    const std::ptrdiff_t next = at == n ? (forward ? 0 : n - 1) : (at + (forward ? 1 : n - 1)) % n;
    focusPane(all[std::size_t(next)]);
}

bool FocusCycle::turnPage(QWidget* focus, bool forward)
{
    QTabWidget* pages = nullptr;
    for (QWidget* w = focus; w && !pages; w = w->parentWidget())
        pages = qobject_cast<QTabWidget*>(w);
    if (!pages || pages->count() < 2)
        return false;
    const int n = pages->count();
    for (int step = 1; step < n; ++step) {
        // Other tabs are tried outward from the current one, skipping hidden or disabled ones:
        // with 4 tabs on tab 3, forward tries 0 first and backward tries 2.
        const int i = (pages->currentIndex() + (forward ? step : n - step)) % n;
        if (pages->isTabVisible(i) && pages->isTabEnabled(i)) {
            pages->setCurrentIndex(i);
            return true;
        }
    }
    return false;
}

bool FocusCycle::eventFilter(QObject* watched, QEvent* e)
{
    if (e->type() != QEvent::KeyPress)
        return QObject::eventFilter(watched, e);
    const auto* key = static_cast<QKeyEvent*>(e);
    // Ctrl+Tab belongs to the panes, so Ctrl+PageDown and Ctrl+PageUp turn the pages.
    if ((key->key() == Qt::Key_PageDown || key->key() == Qt::Key_PageUp) && key->modifiers() == Qt::ControlModifier
        && turnPage(qobject_cast<QWidget*>(watched), key->key() == Qt::Key_PageDown))
        return true;
    // Shift is masked out so Ctrl+Shift+Tab matches too; Shift or Backtab makes the step go
    // backward.
    const Qt::KeyboardModifiers mods = key->modifiers() & ~Qt::ShiftModifier;
    if ((key->key() != Qt::Key_Tab && key->key() != Qt::Key_Backtab) || mods != Qt::ControlModifier)
        return QObject::eventFilter(watched, e);
    // Only keys typed in the main window or one of its palettes; a dialog keeps its own.
    auto* w = qobject_cast<QWidget*>(watched);
    QWidget* window = w ? w->window() : nullptr;
    // A tools bar that is a top-level window of its own is accepted as well.
    if (window != &form_ && !(window && window->parentWidget() == &form_ && qobject_cast<Palette*>(window))
        && !(window && window == form_.toolsBar()))
        return QObject::eventFilter(watched, e);
    step(key->key() == Qt::Key_Tab && !(key->modifiers() & Qt::ShiftModifier));
    return true;
}

} // namespace brevora
