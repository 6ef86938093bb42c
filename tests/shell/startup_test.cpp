// Start-up as the program runs it: splash steps, main window, the document named on the
// command line (opened as soon as the window is up), and the welcome dialog that follows the
// splash when no document is named.
#include "canvas/DocumentWindow.h"
#include "model/Pages.h"
#include "recording_messenger.h"
#include "shell/window/MainWindow.h"
#include "shell/window/SplashScreen.h"
#include "shell/Startup.h"
#include "shell/dialogs/WelcomeDialog.h"
#include "storage/DocumentFile.h"
#include "test_support.h"

#include <QApplication>
#include <QElapsedTimer>
#include <gtest/gtest.h>

using namespace brevora;
using namespace brevora::test;

namespace {

AppPaths pathsIn(const TempDir& dir)
{
    return {QString::fromStdString(dir.file("Brevora.conf")), QString::fromStdString(dir.file("cache")),
            QString::fromStdString(dir.file("help/index.html"))};
}

// Lets the program run until the splash has taken its last step (and the condition
// holds), or the time is up.
void runUntilSplashDone(const std::function<bool()>& also, int limitMs = 10000)
{
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < limitMs && !(SplashSequence::counter() > 5 && also()))
        QApplication::processEvents(QEventLoop::AllEvents, 50);
    // A moment more for anything the last step set going.
    for (int i = 0; i < 10; ++i)
        QApplication::processEvents(QEventLoop::AllEvents, 20);
}

// A document of one page saved in dir; its path.
std::string savedDocument(const TempDir& dir)
{
    Document doc;
    addPage(doc, false, Preferences{}, std::string("index"));
    const std::string path = dir.file("site.bvd");
    EXPECT_TRUE(DocumentFile(silentMessenger()).save(path, doc, ""));
    return path;
}

} // namespace

TEST(Startup, ACommandLineDocumentKeepsTheWelcomeDialogAway)
{
    if (SplashSequence::counter() > 0)
        GTEST_SKIP() << "the splash steps already ran in this test program";
    TempDir dir;
    const std::string path = savedDocument(dir);

    RecordingMessenger ui;
    DesktopStart start = startDesktop("\"" + QString::fromStdString(path) + "\"", pathsIn(dir));
    start.main->setMessenger(&ui);
    ASSERT_TRUE(Preferences::load(start.main->paths().settingsFile).welcome);
    runUntilSplashDone([&] { return !start.main->children().empty(); });

    ASSERT_EQ(start.main->children().size(), 1u);
    EXPECT_EQ(start.main->children().front()->windowTitle(), "site.bvd");
    EXPECT_FALSE(start.main->welcomeDialog->isVisible());
    for (DocumentWindow* c : start.main->children())
        c->setModified(false);
}

TEST(Startup, TheCommandLineDocumentOpensAsSoonAsTheWindowIsUpAndTheSplashCloses)
{
    if (SplashSequence::counter() > 0)
        GTEST_SKIP() << "the splash steps already ran in this test program";
    TempDir dir;
    const std::string path = savedDocument(dir);

    DesktopStart start = startDesktop(QString::fromStdString(path), pathsIn(dir));
    // Only what is due now runs: no splash step (600 ms apart) can come in between.
    for (int i = 0; i < 20 && start.main->children().empty(); ++i)
        QApplication::processEvents(QEventLoop::AllEvents);
    ASSERT_EQ(start.main->children().size(), 1u);
    EXPECT_GT(SplashSequence::counter(), 5); // the splash closed with the window ready
    EXPECT_FALSE(start.main->welcomeDialog->isVisible());
}

TEST(Startup, WithoutACommandLineTheWelcomeDialogFollowsTheSplash)
{
    if (SplashSequence::counter() > 0)
        GTEST_SKIP() << "the splash steps already ran in this test program";
    TempDir dir;
    DesktopStart start = startDesktop({}, pathsIn(dir));
    runUntilSplashDone([] { return true; });
    EXPECT_TRUE(start.main->children().empty());
    EXPECT_TRUE(start.main->welcomeDialog->isVisible());
    start.main->welcomeDialog->close();
}
