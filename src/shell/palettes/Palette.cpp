#include "shell/palettes/Palette.h"

#include "canvas/DocumentWindow.h"
#include "shell/palettes/PaletteHost.h"

#include <QAccessibleWidget>
#include <QEvent>
#include <QScreen>
#include <QSettings>

#include <algorithm>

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

namespace {

QString key(const QString& name, const char* what) { return "Palettes/" + name + "/" + what; }

} // namespace

void PaletteManager::add(const QString& name, Palette* palette, const QString& windowAction)
{
    if (!windowAction.isEmpty())
        host_.addCommand(windowAction, [this, name] { toggle(name); });
    palette->setObjectName(name);
    palettes_.insert(name, palette);
    palette->document_ = child_;
    palette->refill(child_);
    const QSettings settings(host_.settingsFile(), QSettings::IniFormat);
    const QByteArray geometry = settings.value(key(name, "geometry")).toByteArray();
    if (!geometry.isEmpty() && palette->restoreGeometry(geometry))
        placed_.insert(name);
    const QVariant shown = settings.value(key(name, "shown"));
    if (shown.isValid() && !shown.toBool())
        userHidden_.insert(name);
    palette->installEventFilter(this);
    // Shown at the last start and needing no document: shown again now.
    if (shown.toBool() && !palette->needsDocument())
        show(name);
}

bool PaletteManager::eventFilter(QObject* watched, QEvent* e)
{
    auto* p = qobject_cast<Palette*>(watched);
    if (!p || !palettes_.contains(p->objectName()))
        return QObject::eventFilter(watched, e);
    switch (e->type()) {
    case QEvent::Move:
    case QEvent::Resize:
        if (p->isVisible())
            keepGeometry(*p);
        break;
    case QEvent::Close:
        // Closed from its title bar: hidden by the user.
        keepShown(p->objectName(), false);
        break;
    default: break;
    }
    return QObject::eventFilter(watched, e);
}

void PaletteManager::keepShown(const QString& name, bool shown)
{
    if (shown)
        userHidden_.remove(name);
    else
        userHidden_.insert(name);
    QSettings(host_.settingsFile(), QSettings::IniFormat).setValue(key(name, "shown"), shown);
}

void PaletteManager::keepGeometry(const Palette& p)
{
    QSettings(host_.settingsFile(), QSettings::IniFormat).setValue(key(p.objectName(), "geometry"), p.saveGeometry());
}

void PaletteManager::placeBeside(Palette& p)
{
    placed_.insert(p.objectName());
    const QWidget* main = host_.hostWidget();
    const QRect frame = main->frameGeometry();
    const QRect work = host_.workArea();
    const QRect screen = main->screen() ? main->screen()->availableGeometry() : frame;
    const QSize size = p.frameGeometry().size();
    // Right of the main window when the screen has room there, else at the right edge of
    // the document windows' area, where the pasteboard lies beside the page; below the
    // palettes already standing there.
    const bool roomRight = frame.right() + size.width() <= screen.right();
    const int x = roomRight ? frame.right() + 1 : work.right() + 1 - size.width();
    int y = roomRight ? frame.top() : work.top();
    for (const Palette* q : palettes_)
        if (q != &p && q->isVisible() && q->frameGeometry().left() == x)
            y = std::max(y, q->frameGeometry().bottom() + 1);
    if (y + size.height() > screen.bottom())
        y = roomRight ? frame.top() : work.top();
    p.move(x, y);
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
    keepShown(name, true);
    p->show();
    // Placed once it is shown, with the size it shows at.
    if (!placed_.contains(name))
        placeBeside(*p);
    p->raise();
    keepGeometry(*p);
}

void PaletteManager::hide(const QString& name)
{
    if (Palette* p = palette(name)) {
        keepShown(name, false);
        p->hide();
    }
}

void PaletteManager::toggle(const QString& name)
{
    if (visible(name))
        hide(name);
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
    // Those that come with a document, and those shown when the program last ended; never
    // one the user hid.
    const QSettings settings(host_.settingsFile(), QSettings::IniFormat);
    for (auto it = palettes_.cbegin(); it != palettes_.cend(); ++it) {
        const bool wanted = it.value()->showsWithDocument(isNew) || settings.value(key(it.key(), "shown")).toBool();
        if (wanted && !userHidden_.contains(it.key()) && !it.value()->isVisible() && !previewing_)
            show(it.key());
    }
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
    // No window shows a built page any more: those that stepped aside for it and need no
    // document come back.
    if (previewing_)
        designShown(true);
    for (Palette* p : palettes_)
        if (p->needsDocument())
            p->hide();
}

void PaletteManager::designShown(bool shown)
{
    // Told again (another page, another window on the same tab): nothing changes.
    if (previewing_ == !shown)
        return;
    previewing_ = !shown;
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
