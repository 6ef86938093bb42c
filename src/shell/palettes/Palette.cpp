#include "shell/palettes/Palette.h"

#include "canvas/DocumentWindow.h"
#include "shell/palettes/PaletteHost.h"

#include <QAccessibleWidget>

namespace brevora {

namespace {

// Assistive tools see a palette as a window with its caption, as they see the main window
// and the dialogs (a plain widget would be an anonymous filler).
QAccessibleInterface* paletteInterfaceFactory(const QString& className, QObject* object)
{
    if (className != QLatin1String(Palette::staticMetaObject.className()))
        return nullptr;
    return new QAccessibleWidget(static_cast<Palette*>(object), QAccessible::Window);
}

} // namespace

Palette::Palette(PaletteHost& host, const QString& caption) : QWidget(host.hostWidget(), Qt::Tool), host_(host)
{
    static const bool installed = [] {
        QAccessible::installFactory(paletteInterfaceFactory);
        return true;
    }();
    (void)installed;
    // Its accessible name is its caption, which may change while it is open.
    setWindowTitle(caption);
}

void Palette::refill(DocumentWindow*) {}

PaletteManager::PaletteManager(PaletteHost& host) : QObject(host.hostWidget()), host_(host) {}

void PaletteManager::add(const QString& name, Palette* palette, const QString& windowAction)
{
    if (!windowAction.isEmpty())
        host_.addCommand(windowAction, [this, name] { toggle(name); });
    palette->setObjectName(name);
    palettes_.insert(name, palette);
    palette->document_ = child_;
    palette->refill(child_);
}

bool PaletteManager::visible(const QString& name) const
{
    const Palette* p = palette(name);
    return p && p->isVisible();
}

void PaletteManager::show(const QString& name)
{
    Palette* p = palette(name);
    if (!p)
        return;
    p->document_ = child_;
    p->refill(child_);
    p->show();
    p->raise();
}

void PaletteManager::toggle(const QString& name)
{
    if (visible(name))
        palette(name)->hide();
    else
        show(name);
}

void PaletteManager::activeChildChanged(DocumentWindow* child)
{
    if (child_ == child)
        return;
    if (child_)
        disconnect(child_, nullptr, this, nullptr);
    child_ = child;
    if (child) {
        connect(child, &DocumentWindow::selectionChangedSignal, this, &PaletteManager::refill);
        connect(child, &DocumentWindow::documentEdited, this, &PaletteManager::refill);
    }
    refill();
}

void PaletteManager::documentOpened(bool isNew)
{
    for (auto it = palettes_.cbegin(); it != palettes_.cend(); ++it)
        if (it.value()->showsWithDocument(isNew) && !it.value()->isVisible())
            show(it.key());
}

void PaletteManager::refill()
{
    for (Palette* p : palettes_) {
        p->document_ = child_;
        p->refill(child_);
    }
}

void PaletteManager::lastChildClosed()
{
    activeChildChanged(nullptr);
    for (Palette* p : palettes_)
        if (p->needsDocument())
            p->hide();
}

void PaletteManager::designShown(bool shown)
{
    if (!shown) {
        hiddenForPreview_.clear();
        auto stepAside = [this](QWidget* w) {
            if (w && w->isVisible()) {
                hiddenForPreview_.append(w);
                w->hide();
            }
        };
        for (Palette* p : palettes_)
            stepAside(p);
        for (const QPointer<QWidget>& w : companions_)
            stepAside(w);
    } else {
        for (const QPointer<QWidget>& w : hiddenForPreview_)
            if (w)
                w->show();
        hiddenForPreview_.clear();
    }
    host_.updateActions();
}

} // namespace brevora
