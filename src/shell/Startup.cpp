#include "shell/Startup.h"

#include "model/ObjectId.h"
#include "shell/commands/CommandList.h"
#include "shell/window/MainWindow.h"
#include "shell/window/SplashScreen.h"
#include "canvas/ToolIcons.h"
#include "shell/dialogs/WelcomeDialog.h"

#include <QApplication>
#include <QMessageBox>
#include <QTimer>
#include <cstdlib>
#include <exception>
#include <unistd.h>

namespace brevora {

namespace {

// Exceptions that escape a command are shown with their own message and the program
// goes on.
class GuardedApplication : public QApplication {
public:
    using QApplication::QApplication;
    bool notify(QObject* receiver, QEvent* e) override
    {
        try {
            return QApplication::notify(receiver, e);
        } catch (const std::exception& ex) {
            QMessageBox::critical(nullptr, "Brevora", QString::fromUtf8(ex.what()));
        } catch (...) {
            QMessageBox::critical(nullptr, "Brevora", "Application Exception");
        }
        return false;
    }
};

// The raw document argument; a path with blanks arrives in one piece here, so it is
// quoted again the way the command line held it.
QString commandLineDocument(int argc, char** argv)
{
    if (argc < 2)
        return {};
    QString arg = QString::fromLocal8Bit(argv[1]);
    if (!arg.startsWith('"'))
        arg = '"' + arg + '"';
    return arg;
}

} // namespace

std::unique_ptr<MainWindow> createMainWindow(const AppPaths& paths)
{
    auto main = std::make_unique<MainWindow>(paths);
    installCommands(*main);
    return main;
}

DesktopStart startDesktop(const QString& commandLine, const AppPaths& paths)
{
    auto* splash = new SplashScreen;
    splash->show();
    splash->repaint();

    DesktopStart start;
    start.main = createMainWindow(paths);
    MainWindow* main = start.main.get();
    main->commandLine = commandLine;
    start.steps = std::make_unique<SplashSequence>(splash, [main] {
        if (main->commandLine.isEmpty() && Preferences::load(main->paths().settingsFile).welcome)
            main->welcomeDialog->show();
    });
    start.steps->start();
    QObject::connect(main, &MainWindow::ready, start.steps.get(), &SplashSequence::finish);
    main->showMaximized();
    return start;
}

int runDesktop(int argc, char** argv)
{
    // Qt WebEngine needs its contexts shared before the application exists; as root it
    // runs without its sandbox.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
#ifdef Q_OS_LINUX
    if (geteuid() == 0)
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
#endif
    GuardedApplication app(argc, argv);
    QApplication::setApplicationName("Brevora");
    QApplication::setOrganizationName("Brevora");
    QApplication::setWindowIcon(toolIcon(IconId::App));
    setMessagePump([] { QCoreApplication::processEvents(); });

    try {
        const DesktopStart start = startDesktop(commandLineDocument(argc, argv));
        return app.exec();
    } catch (...) {
        QMessageBox::critical(nullptr, "Brevora", "Application Exception");
        return 1;
    }
}

} // namespace brevora
