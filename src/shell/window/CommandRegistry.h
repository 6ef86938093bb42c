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

class MainWindow;
using CommandHandler = std::function<void(MainWindow&)>;

// A handler that may take a command before the registered handler runs; true when it did.
using FirstHandler = std::function<bool(MainWindow&)>;

class CommandRegistry {
public:
    // Registers the handler of an action; a second registration of a name replaces the first.
    void add(const QString& actionName, CommandHandler handler)
    {
        own_.insert(actionName, std::move(handler));
        compose(actionName);
    }
    // Registers a handler that runs first (whichever of the two registers first) and may
    // take the command, so that the registered handler does not run: an open in-place
    // editor takes Cut, Copy and Paste this way.
    void addFirst(const QString& actionName, FirstHandler first)
    {
        first_.insert(actionName, std::move(first));
        compose(actionName);
    }
    const CommandHandler* find(const QString& actionName) const
    {
        auto it = handlers_.find(actionName);
        return it == handlers_.end() ? nullptr : &*it;
    }
    bool has(const QString& actionName) const { return handlers_.contains(actionName); }

private:
    void compose(const QString& name)
    {
        CommandHandler own = own_.value(name);
        FirstHandler first = first_.value(name);
        if (!first)
            handlers_.insert(name, own);
        else
            handlers_.insert(name, [first, own](MainWindow& f) {
                if (!first(f) && own)
                    own(f);
            });
    }
    QHash<QString, CommandHandler> handlers_; // what runs
    QHash<QString, CommandHandler> own_;
    QHash<QString, FirstHandler> first_;
};

} // namespace brevora
