#pragma once
// Where the desktop program keeps its files: the preferences file, the folder of the
// documents' picture stores (swap files) and the help.
#include <QString>

namespace brevora {

struct AppPaths {
    QString settingsFile; // ~/.config/Brevora/Brevora.conf
    QString swapFolder;   // ~/.cache/Brevora
    QString helpFile;     // the HTML help, opened in the browser

    // The user's usual places.
    static AppPaths standard();
};

} // namespace brevora
