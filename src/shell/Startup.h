#pragma once
// The start-up sequence of the desktop program, and the one place where the main window
// gets its commands.
#include "shell/window/AppPaths.h"

#include <QString>
#include <memory>

namespace brevora {

class MainWindow;
class SplashSequence;

// The windows start-up makes: the main window and the splash steps, whose last step
// shows the welcome dialog (the steps go first: they refer to the main window).
struct DesktopStart {
    std::unique_ptr<MainWindow> main;
    std::unique_ptr<SplashSequence> steps;
};

// The main window with every command of the program installed.
std::unique_ptr<MainWindow> createMainWindow(const AppPaths& paths = AppPaths::standard());

// Shows the splash, creates the main window with the raw command-line document
// (quotes included, empty for none), starts the splash steps and shows the main window
// maximised; its show handler starts the command-line timer. A document named on the
// command line is opened by that timer, and the welcome dialog is then never shown: it
// would stand over the document and over the questions its opening asks.
DesktopStart startDesktop(const QString& commandLine, const AppPaths& paths = AppPaths::standard());

// Runs the program: splash, main window, command-line document, message loop.
int runDesktop(int argc, char** argv);

} // namespace brevora
