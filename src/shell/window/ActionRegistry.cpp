/*
 * Builds the menu bar from the action table in one pass, then keeps the actions in step with the
 * rows' rules. build fills the name-keyed maps of table positions, actions and menus and stores
 * the command registry; every other method reads them, so build has to run first. A triggered
 * action passes its row name to MainWindow::runCommand at the moment it fires.
 */
#include "shell/window/ActionRegistry.h"

#include "shell/window/CommandRegistry.h"
#include "shell/window/MainWindow.h"

#include <QAction>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>

namespace brevora {

const ActionRow* ActionRegistry::row(const QString& name) const
{
    auto it = rows_.find(name);
    // rows_ holds table positions, so the pointer points into the table itself; an unknown name
    // gives null.
    return it == rows_.end() ? nullptr : &mainActionTable()[std::size_t(*it)];
}

bool ActionRegistry::offered(const QString& name) const
{
    const ActionRow* s = row(name);
    // A sub-menu row counts as offered with no handler; any other row needs one in the registry,
    // and none is offered before build stores it.
    return s && ((s->flags & kSubmenu) || (commands_ && commands_->has(name)));
}

void ActionRegistry::build(MainWindow* form, QMenuBar* bar, const CommandRegistry& commands)
{
    commands_ = &commands;
    const auto& table = mainActionTable();
    auto menuFor = [&](const QString& path) -> QMenu* {
        if (QMenu* m = menus_.value(path))
            return m;
        // A top-level menu: created on first use, in table order.
        QMenu* m = bar->addMenu(path);
        menus_.insert(path, m);
        topMenus_.append(path);
        return m;
    };
    for (std::size_t i = 0; i < table.size(); ++i) {
        const ActionRow& s = table[i];
        const QString name = QString::fromLatin1(s.name);
        rows_.insert(name, int(i));
        QMenu* parent = menuFor(QString::fromUtf8(s.menu));
        QAction* a = nullptr;
        if (s.flags & kSeparator) {
            a = parent->addSeparator();
        } else if (s.flags & kSubmenu) {
            QMenu* sub = parent->addMenu(QString::fromUtf8(s.caption));
            // Registering the sub-menu's path is what lets later rows with that path land inside
            // it; a row listed before this one would make a top-level menu of that name.
            menus_.insert(QString::fromStdString(submenuPath(s)), sub);
            a = sub->menuAction();
        } else {
            a = parent->addAction(QString::fromUtf8(s.caption));
            // Every key belongs to one item (a test over the table keeps them unique).
            if (*s.shortcut) {
                a->setShortcut(QKeySequence(QString::fromLatin1(s.shortcut)));
                a->setShortcutContext(Qt::ApplicationShortcut);
            }
            // A command runs against the state of the moment; a disabled item reached
            // through its key does nothing.
            QObject::connect(a, &QAction::triggered, form, [form, name] { form->runCommand(name); });
        }
        // Separators and sub-menu actions get the row name too, so action() finds them as well.
        a->setObjectName(name);
        if (s.flags & kCheckable)
            a->setCheckable(true);
        if (s.flags & kHidden)
            a->setVisible(false);
        actions_.insert(name, a);
    }
}

QString ActionRegistry::caption(const QString& name) const
{
    QAction* a = action(name);
    return a ? a->text() : QString();
}

void ActionRegistry::update(const MenuState& state)
{
    const auto& table = mainActionTable();
    for (const ActionRow& s : table) {
        if (s.flags & kSeparator)
            continue;
        const QString name = QString::fromLatin1(s.name);
        QAction* a = action(name);
        const ActionState st = s.rule(state);
        // An item is enabled only when its rule allows it and offered holds for its row.
        a->setEnabled(st.enabled && offered(name));
        if (s.flags & kCheckable)
            a->setChecked(st.checked);
        QString text = st.caption.empty() ? QString::fromUtf8(s.caption) : QString::fromStdString(st.caption);
        // An empty rule caption restores the table caption; a name of "Doc" plus one character
        // never has its text replaced here.
        if (a->text() != text && !(name.startsWith("Doc") && name.size() == 4))
            a->setText(text);
    }
}

} // namespace brevora
