/*
 * Fills in the standard locations of the settings file, the swap folder under the user's cache
 * location, and the help file.
 */
#include "shell/window/AppPaths.h"

#include "settings/Preferences.h"

#include <QCoreApplication>
#include <QDir>
#include <QStandardPaths>

namespace brevora {

AppPaths AppPaths::standard()
{
    AppPaths p;
    p.settingsFile = Preferences::defaultSettingsPath();
    p.swapFolder = QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation) + "/Brevora";
    // Installed: <prefix>/bin/brevora and <prefix>/share/brevora/help/index.html.
    p.helpFile = QDir(QCoreApplication::applicationDirPath()).absoluteFilePath("../share/brevora/help/index.html");
    return p;
}

} // namespace brevora
