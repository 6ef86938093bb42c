#pragma once
// What a palette needs of the window it floats beside: the window itself (the palettes'
// parent, where dialogs are kept), running a command by its action name, adding the
// command that shows and hides a palette, the menus' refresh, and the preferences.
// The main window implements it; palettes never see more of it.
#include <QRect>
#include <QString>
#include <functional>

class QWidget;

namespace brevora {

struct Preferences;

class PaletteHost {
public:
    virtual QWidget* hostWidget() = 0;
    // Runs the command of an action as its menu item does; false when it is disabled.
    virtual bool runCommand(const QString& actionName) = 0;
    // Registers what a Window menu item runs.
    virtual void addCommand(const QString& actionName, std::function<void()> run) = 0;
    virtual void updateActions() = 0;
    virtual Preferences& preferences() = 0;
    // Saves the preferences; every open document window reads them again.
    virtual void savePreferences() = 0;
    // The settings file that keeps where the palettes stand, and whether they are shown.
    virtual QString settingsFile() const = 0;
    // The area the document windows take, in screen coordinates.
    virtual QRect workArea() const = 0;

protected:
    ~PaletteHost() = default;
};

} // namespace brevora
