// Opening, saving and closing documents through the main window: locks, backups,
// templates, the recent list, dropped files and swap files.
#include "shell_fixture.h"

#include "model/ObjectCreation.h"
#include "shell/window/ActionRegistry.h"
#include "shell/dialogs/WelcomeDialog.h"

#include <QAction>
#include "model/PageObjects.h"
#include "model/Pages.h"
#include "storage/DocumentFile.h"
#include "storage/DocumentFiles.h"
#include "storage/DocumentLock.h"
#include "storage/PictureStore.h"

#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QFileInfo>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QToolBar>

using namespace brevora;
using brevora::test::ShellTest;

namespace {

// Takes std::string because the fixture's temp paths are std::string.
bool exists(const std::string& p) { return QFileInfo::exists(QString::fromStdString(p)); }

// Helpers that create, save and close documents inside the fixture's temporary folder.
class FileOps : public ShellTest {
protected:
    // A new document saved under the name.
    DocumentWindow* saved(const std::string& path, int boxes = 1)
    {
        DocumentWindow* c = newDoc();
        // Boxes start at x 10, 11, 12 and so on, so each has its own position; boxes = 0 saves an
        // empty page.
        for (int i = 0; i < boxes; ++i)
            createObjectFromDrag(c->doc, *c->currentPage, kGraphicTextBox, 10 + i, 10, 110, 60, 1.0, c->prefs);
        c->setModified(true);
        // The file question of the untitled document is answered with the path; the answer is
        // reset afterwards so a later question in the calling test is not answered by accident.
        dialogs.answerFilesWith([path](const FileQuestion&) { return FileAnswer{QString::fromStdString(path)}; });
        EXPECT_TRUE(form->saveDocument(c));
        dialogs.answerFilesWith(nullptr);
        return c;
    }
    void closeAll()
    {
        for (DocumentWindow* c : form->children()) {
            // Marked unmodified so FileClose1 closes without asking to save.
            c->setModified(false);
            form->runCommand("FileClose1");
        }
        // Lets the closes finish before the caller looks at the window list or the lock files.
        QApplication::processEvents();
    }
    // A file of that name in the temporary folder.
    std::string doc(const char* name) { return dir.file(name); }
};

} // namespace

TEST_F(FileOps, SavingANewDocumentNamesItLocksItAndRemembersIt)
{
    DocumentWindow* c = saved(doc("site.bvd"));
    EXPECT_TRUE(exists(doc("site.bvd")));
    EXPECT_EQ(c->windowTitle(), "site.bvd");
    EXPECT_FALSE(c->modified());
    // The lock lies beside the document, named as the document plus ".idbvd".
    EXPECT_TRUE(exists(doc("site.bvd.idbvd")));
    EXPECT_EQ(form->recentDocs, std::vector<std::string>{doc("site.bvd")});
    // The saved path also goes to slot 0 of the settings file, not only to the window's list.
    EXPECT_EQ(Preferences::load(paths.settingsFile).docs[0], doc("site.bvd"));
    // No temporary save file is left beside it.
    EXPECT_TRUE(QDir(QString::fromStdString(dir.path())).entryList({"~tmp-save*"}).isEmpty());
    // Closing lets go of the lock.
    closeAll();
    EXPECT_FALSE(exists(doc("site.bvd.idbvd")));
}

TEST_F(FileOps, OpeningTheSamePathTwiceBringsTheFirstWindowForward)
{
    saved(doc("a.bvd"));
    closeAll();
    // Opened, then a new document becomes active; opening the same path again must activate the
    // first window, not add a third.
    ASSERT_TRUE(form->openDocument(QString::fromStdString(doc("a.bvd"))));
    newDoc();
    ASSERT_TRUE(form->openDocument(QString::fromStdString(doc("a.bvd"))));
    EXPECT_EQ(form->children().size(), 2u);
    EXPECT_EQ(form->activeChild()->windowTitle(), "a.bvd");
}

TEST_F(FileOps, ALockFromAnotherComputerRefusesTheDocument)
{
    saved(doc("a.bvd"));
    closeAll();
    // A lock naming another computer and user is written where the document's lock belongs, so the
    // open finds the document in use.
    DocumentLock::write(DocumentLock::lockPath(doc("a.bvd")), LockOwner{"FARAWAY", "dora", "7"});
    EXPECT_FALSE(form->openDocument(QString::fromStdString(doc("a.bvd"))));
    EXPECT_TRUE(form->children().empty());
    ASSERT_FALSE(ui.messages.empty());
    EXPECT_EQ(ui.messages.back().caption, "File In Use");
    // The message names both the user and the computer read from the lock.
    EXPECT_NE(ui.messages.back().text.find("dora on computer FARAWAY"), std::string::npos);
}

TEST_F(FileOps, MissingFileIsRefusedWithoutALockLeftBehind)
{
    // A missing path fails before any lock is written, with exactly one message.
    EXPECT_FALSE(form->openDocument(QString::fromStdString(doc("nothing.bvd"))));
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text, "File not found.");
    EXPECT_FALSE(exists(doc("nothing.bvd.idbvd")));
    EXPECT_TRUE(form->children().empty());
}

TEST_F(FileOps, OpeningMakesABackupUnlessItIsATemplate)
{
    saved(doc("a.bvd"));
    closeAll();
    // The old backup has different contents, so the check shows that opening overwrites it with a
    // copy of the document.
    brevora::test::writeFile(doc("a.bvd.bkp"), "old");
    ASSERT_TRUE(form->openDocument(QString::fromStdString(doc("a.bvd"))));
    EXPECT_EQ(brevora::test::readFile(doc("a.bvd.bkp")), brevora::test::readFile(doc("a.bvd")));
    closeAll();

    // The same file under the .bvt extension opens as a template: an untitled window with no file
    // name, and neither backup nor lock.
    QFile::copy(QString::fromStdString(doc("a.bvd")), QString::fromStdString(doc("t.bvt")));
    ASSERT_TRUE(form->openDocument(QString::fromStdString(doc("t.bvt"))));
    DocumentWindow* t = form->activeChild();
    EXPECT_TRUE(t->windowTitle().startsWith("Untitled"));
    EXPECT_TRUE(t->fileName.isEmpty());
    EXPECT_FALSE(exists(doc("t.bvt.bkp")));
    EXPECT_FALSE(exists(doc("t.bvt.idbvd")));
    // Its first Save asks for a name.
    dialogs.fileQuestions.clear();
    // Cleared first so the size check below counts only the questions of this save.
    dialogs.answerFile(QString::fromStdString(doc("from-template.bvd")));
    EXPECT_TRUE(form->saveDocument(t));
    // One question, Save As, because the window opened from the template has no name.
    ASSERT_EQ(dialogs.fileQuestions.size(), 1u);
    EXPECT_EQ(dialogs.fileQuestions[0].caption, "Save As");
    EXPECT_EQ(t->windowTitle(), "from-template.bvd");
    EXPECT_TRUE(exists(doc("from-template.bvd")));
}

TEST_F(FileOps, BackupsOffMakeNone)
{
    saved(doc("a.bvd"));
    closeAll();
    // Backups are turned off on the main window's preferences just before opening; no .bkp file is
    // expected.
    form->prefs.backups = false;
    ASSERT_TRUE(form->openDocument(QString::fromStdString(doc("a.bvd"))));
    EXPECT_FALSE(exists(doc("a.bvd.bkp")));
}

TEST_F(FileOps, SixSavesLeaveTheFiveNewestInTheRecentList)
{
    std::vector<std::string> names;
    for (int i = 1; i <= 6; ++i) {
        names.push_back(dir.file("doc" + std::to_string(i) + ".bvd"));
        saved(names.back());
    }
    // The five newest, newest first: doc6, doc5, doc4, doc3, doc2; doc1 drops out.
    const std::vector<std::string> expected(names.rbegin(), names.rbegin() + 5);
    EXPECT_EQ(form->recentDocs, expected);
    const Preferences stored = Preferences::load(paths.settingsFile);
    // The stored list matches the window's list in the same order.
    EXPECT_EQ(std::vector<std::string>(stored.docs.begin(), stored.docs.end()), expected);
    // The Open Recent menu shows them by file name.
    form->refreshRecentMenu();
    // Doc1 to Doc5 are the menu's action names, Doc1 holding the newest.
    EXPECT_EQ(form->actions().action("Doc1")->text(), "doc6.bvd");
    EXPECT_TRUE(form->actions().action("Doc5")->isVisible());
    // With doc6.bvd deleted the refresh skips it: doc5 moves up to Doc1, four entries remain and
    // Doc5 is hidden.
    QFile::remove(QString::fromStdString(names[5]));
    form->refreshRecentMenu();
    EXPECT_EQ(form->actions().action("Doc1")->text(), "doc5.bvd");
    EXPECT_FALSE(form->actions().action("Doc5")->isVisible());
}

TEST_F(FileOps, DroppingSiteBvdOpensItAndSITEBVDDoesNothing)
{
    saved(doc("site.bvd"));
    closeAll();
    // An upper-case copy of the same document; a drop of it is expected to open nothing, so the
    // name check on drops is case-sensitive.
    QFile::copy(QString::fromStdString(doc("site.bvd")), QString::fromStdString(doc("SITE.BVD")));
    auto drop = [&](const std::string& file) {
        QMimeData data;
        data.setUrls({QUrl::fromLocalFile(QString::fromStdString(file))});
        // A drop reaches the window that accepted the drag entering it.
        QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(form.get(), &enter);
        QDropEvent e(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(form.get(), &e);
        // Runs anything the drop posted before the window list is checked.
        QApplication::processEvents();
    };
    // The upper-case name goes first, while the window list is still empty.
    drop(doc("SITE.BVD"));
    EXPECT_TRUE(form->children().empty());
    drop(doc("site.bvd"));
    ASSERT_EQ(form->children().size(), 1u);
    EXPECT_EQ(form->activeChild()->windowTitle(), "site.bvd");
}

TEST_F(FileOps, ViewStateComesBackWithTheDocument)
{
    // The page is 500 by 400; after reopening the bitmap is expected at 700 by 600 at zoom 1.5.
    DocumentWindow* c = newDoc(500, 400);
    // A second ordinary page, shown so the stored current page is the one at index 1.
    addPage(c->doc, false, c->prefs);
    c->showPageAt(1);
    // The guide is what the reopened window's showGuides is expected to reflect.
    c->addGuide(0, 40);
    c->setRulersVisible(true);
    c->setZoom(1.5);
    dialogs.answerFilesWith([&](const FileQuestion&) { return FileAnswer{QString::fromStdString(doc("view.bvd"))}; });
    ASSERT_TRUE(form->saveDocument(c));
    closeAll();
    ASSERT_TRUE(form->openDocument(QString::fromStdString(doc("view.bvd"))));
    DocumentWindow* back = form->activeChild();
    EXPECT_DOUBLE_EQ(back->zoom, 1.5);
    EXPECT_TRUE(back->rulersVisible());
    EXPECT_TRUE(back->showGuides);
    // pageNumber counts from 1, so the page at index 1 reads 2.
    EXPECT_EQ(back->currentPage->pageNumber, 2);
    EXPECT_EQ(back->doc.pages.count(), 2);
    EXPECT_EQ(back->pageBitmap.size(), QSize(700, 600));
    // Opening restores the view without marking the document modified.
    EXPECT_FALSE(back->modified());
}

TEST_F(FileOps, SaveAsMovesTheLockAndARefusedNameKeepsTheOldOne)
{
    DocumentWindow* c = saved(doc("one.bvd"));
    dialogs.answerFilesWith([&](const FileQuestion&) { return FileAnswer{QString::fromStdString(doc("two.bvd"))}; });
    // Save As under a new name takes the lock along and drops the old one.
    ASSERT_TRUE(form->saveDocumentAs(c));
    EXPECT_FALSE(exists(doc("one.bvd.idbvd")));
    EXPECT_TRUE(exists(doc("two.bvd.idbvd")));
    EXPECT_EQ(c->windowTitle(), "two.bvd");

    // The target name already carries another computer's lock, so Save As must fail and leave the
    // name, the old lock and the files as they were.
    DocumentLock::write(DocumentLock::lockPath(doc("three.bvd")), LockOwner{"FARAWAY", "dora", "7"});
    dialogs.answerFilesWith([&](const FileQuestion&) { return FileAnswer{QString::fromStdString(doc("three.bvd"))}; });
    EXPECT_FALSE(form->saveDocumentAs(c));
    EXPECT_EQ(c->fileName.toStdString(), doc("two.bvd"));
    EXPECT_TRUE(exists(doc("two.bvd.idbvd")));
    EXPECT_FALSE(exists(doc("three.bvd")));
}

TEST_F(FileOps, CloseQueryYesSavesAndACancelledSaveKeepsTheWindow)
{
    DocumentWindow* c = newDoc();
    c->setModified(true);
    // Yes to the save question, but the file dialog returns an empty path, as when cancelled: the
    // window stays open.
    ui.answers = {Answer::Yes};
    dialogs.answerFilesWith([](const FileQuestion&) { return FileAnswer{QString()}; });
    form->runCommand("FileClose1");
    QApplication::processEvents();
    EXPECT_EQ(form->children().size(), 1u);

    ui.answers = {Answer::Yes};
    // Yes again, now with a name: the document is saved, the window closes and its lock is
    // removed.
    dialogs.answerFilesWith([&](const FileQuestion&) { return FileAnswer{QString::fromStdString(doc("closing.bvd"))}; });
    form->runCommand("FileClose1");
    QApplication::processEvents();
    EXPECT_TRUE(form->children().empty());
    EXPECT_TRUE(exists(doc("closing.bvd")));
    EXPECT_FALSE(exists(doc("closing.bvd.idbvd")));
}

TEST_F(FileOps, PicturesAreDrawnFromTheSwapFileAndClosingDeletesIt)
{
    DocumentWindow* c = newDoc();
    QImage red(20, 10, QImage::Format_RGB32);
    red.fill(Qt::red);
    PictureStore store;
    // The picture goes straight into the window's swap file under ID 4242; the box finds it by
    // that ID, not by its file name.
    ASSERT_TRUE(store.addPicture(c->swapFile.toStdString(), "red.png", red, 4242));
    // The box spans 200 to 240 by 200 to 230, so pixel (205, 205) lies inside it.
    auto* pic = static_cast<PictureBox*>(createObjectFromDrag(c->doc, *c->currentPage, kPictureBox, 200, 200, 240, 230, 1.0, c->prefs));
    pic->file = "red.png";
    pic->pictureID = 4242;
    // Guides off so no guide line is painted over the sampled pixel.
    c->showGuides = false;
    c->redrawAll();
    EXPECT_EQ(c->pageBitmap.pixelColor(205, 205), QColor(Qt::red));
    const QString swap = c->swapFile;
    dialogs.answerFilesWith([&](const FileQuestion&) { return FileAnswer{QString::fromStdString(doc("pics.bvd"))}; });
    ASSERT_TRUE(form->saveDocument(c));
    closeAll();
    // Closing deletes the swap file after the save.
    EXPECT_FALSE(QFile::exists(swap));

    ASSERT_TRUE(form->openDocument(QString::fromStdString(doc("pics.bvd"))));
    DocumentWindow* back = form->activeChild();
    back->showGuides = false;
    back->redrawAll();
    EXPECT_EQ(back->pageBitmap.pixelColor(205, 205), QColor(Qt::red));
    // Reopening reads the pictures from the saved document into a new swap file with a different
    // path.
    EXPECT_NE(back->swapFile, swap);
}

TEST_F(FileOps, ExitDeletesLeftOverSwapFilesButNotThoseInUse)
{
    // Two swap files: 123.tmp belongs to no one, 456.tmp is claimed below as another running
    // program would hold it; exit must delete only the first.
    QDir().mkpath(paths.swapFolder);
    const std::string leftOver = paths.swapFolder.toStdString() + "/123.tmp";
    const std::string inUse = paths.swapFolder.toStdString() + "/456.tmp";
    brevora::test::writeFile(leftOver, "x");
    brevora::test::writeFile(inUse, "y");
    SwapFileClaim otherWindow(inUse); // as held by a window of a running program
    newDoc();
    // close returns true with an unmodified window still open.
    EXPECT_TRUE(form->close());
    EXPECT_FALSE(exists(leftOver));
    EXPECT_TRUE(exists(inUse));
}

TEST_F(FileOps, CommandLineDocumentOpensAndClosesTheWelcome)
{
    saved(doc("cmd line.bvd"));
    closeAll();
    form->welcomeDialog->show();
    // The path contains a space, so it is passed in quotes and must still be read as one path.
    form->commandLine = "\"" + QString::fromStdString(doc("cmd line.bvd")) + "\"";
    form->openCommandLineDocument();
    ASSERT_EQ(form->children().size(), 1u);
    EXPECT_EQ(form->activeChild()->windowTitle(), "cmd line.bvd");
    // Opening the document from the command line hides the welcome dialog that was showing.
    EXPECT_FALSE(form->welcomeDialog->isVisible());
}

TEST_F(FileOps, SourceTabBuildsTheDirtyPageFirstAndShowsItsFile)
{
    DocumentWindow* c = newDoc();
    auto* t = static_cast<GraphicTextBox*>(createObjectFromDrag(c->doc, *c->currentPage, kGraphicTextBox, 120, 120, 320, 160, 1.0, c->prefs));
    t->text = "Hello from the page";
    // markEdited leaves the page dirty, so switching to the source tab has to build it first.
    c->currentPage->markEdited();
    const std::string site = dir.file("site");
    QDir().mkpath(QString::fromStdString(site));

    // Without a site folder and with the folder dialog cancelled, the tab stays on Design.
    dialogs.answerFilesWith([](const FileQuestion&) { return FileAnswer{QString()}; });
    // Tab 2 is the source tab and 0 the design tab; with no site folder the folder question is
    // asked, and the empty answer sends the tab back to 0.
    c->tabs->setCurrentIndex(2);
    EXPECT_EQ(c->currentTab(), 0);

    dialogs.answerFilesWith([&](const FileQuestion&) { return FileAnswer{QString::fromStdString(site)}; });
    c->tabs->setCurrentIndex(2);
    ASSERT_EQ(c->currentTab(), 2);
    // With a folder chosen, the page builds to page1.html there, the source pane shows its text
    // and the dirty count drops to 0.
    EXPECT_EQ(c->builtPagePath().toStdString(), site + "/page1.html");
    EXPECT_TRUE(exists(site + "/page1.html"));
    EXPECT_TRUE(c->mSource->toPlainText().contains("Hello from the page"));
    EXPECT_EQ(c->currentPage->dirty, 0);
    // The tools bar is hidden while the source tab is shown and returns with the design tab.
    EXPECT_TRUE(form->toolsBar()->isHidden());
    c->tabs->setCurrentIndex(0);
    EXPECT_FALSE(form->toolsBar()->isHidden());
    // The folder chosen for the build is kept as the document's site folder.
    EXPECT_EQ(c->doc.settings.siteFolder, site);
}
