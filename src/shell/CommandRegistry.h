#pragma once
// The handlers of the main window's commands, by action name. Every file of commands
// registers its own handlers from one function named for its topic (CommandList.h);
// the action table keeps the rows (menu, caption, shortcut, enabling rule) and the menus
// run whatever handler is registered under a row's name. A row without one is shown
// and stays disabled.
#include <QHash>
#include <QString>
#include <functional>

namespace brevora {

class TMainForm;
using CommandHandler = std::function<void(TMainForm&)>;

class CommandRegistry {
public:
    // Registers the handler of an action; a second registration of a name replaces the first.
    void add(const QString& actionName, CommandHandler handler) { handlers_.insert(actionName, std::move(handler)); }
    const CommandHandler* find(const QString& actionName) const
    {
        auto it = handlers_.find(actionName);
        return it == handlers_.end() ? nullptr : &*it;
    }
    bool has(const QString& actionName) const { return handlers_.contains(actionName); }

private:
    QHash<QString, CommandHandler> handlers_;
};

} // namespace brevora
