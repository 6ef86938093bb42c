#pragma once
// Builds the menu bar and its actions from the action table and applies the enabling rules.
#include "shell/window/ActionTable.h"

#include <QHash>
#include <QString>

class QAction;
class QMenu;
class QMenuBar;

namespace brevora {

class CommandRegistry;
class MainWindow;

class ActionRegistry {
public:
    // Creates every menu and action of the table on the menu bar; an action runs the
    // command registered under its name on `form`.
    void build(MainWindow* form, QMenuBar* bar, const CommandRegistry& commands);

    QAction* action(const QString& name) const { return actions_.value(name); }
    QMenu* menu(const QString& path) const { return menus_.value(path); }
    const ActionRow* row(const QString& name) const;
    // True when this build runs the command (a handler is registered for the row).
    bool offered(const QString& name) const;

    // Applies every rule: enabled (and offered), checked, caption.
    void update(const MenuState& state);

    // The caption shown for a row: its table caption, or what its rule last said.
    QString caption(const QString& name) const;

    const QList<QString>& topMenus() const { return topMenus_; }

private:
    QHash<QString, QAction*> actions_;
    QHash<QString, QMenu*> menus_;
    QHash<QString, int> rows_;
    QList<QString> topMenus_;
    const CommandRegistry* commands_ = nullptr;
};

} // namespace brevora
