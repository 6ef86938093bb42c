// The import commands in the window: files dropped on the canvas, Get Picture and the
// tool bar's "Import Content Into Box", the Import Manager before a build, Re-Import All,
// Collect Files and Force Republish.
#include "shell_fixture.h"

#include "canvas/EditorHost.h"
#include "canvas/PageCanvas.h"
#include "canvas/TextEditor.h"
#include "canvas/TextEditorBridge.h"
#include "model/StoredText.h"
#include "imports/SourceTime.h"
#include "model/ObjectCreation.h"
#include "shell/window/CommandRegistry.h"
#include "shell/dialogs/ImportManagerDialog.h"
#include "storage/PictureStore.h"

#include <QAction>
#include <QDir>
#include <QDropEvent>
#include <QFile>
#include <QMimeData>
#include <QPushButton>
#include <QTableWidget>
#include <QToolBar>
#include <QUrl>
#include <fcntl.h>
#include <sys/stat.h>

using namespace brevora;
using brevora::test::ShellTest;

namespace {

// Adds helpers to the shell fixture: they write picture files, send a drag and drop to the canvas,
// read a stored picture back out of the window's swap file, and create a selected picture box for
// the Get Picture commands to act on.
class ImportCommandsTest : public ShellTest {
protected:
    // Writes a w by h image filled with dark red to name inside the test folder and returns its
    // path. Missing parent folders are created first, so "photos/a.png" also makes photos.
    // QImage::save picks the format from the suffix. A failed save only records a failure, and the
    // path is still returned.
    std::string picture(const std::string& name, int w = 20, int h = 10)
    {
        QImage image(w, h, QImage::Format_RGB888);
        image.fill(Qt::darkRed);
        const std::string path = dir.file(name);
        QDir().mkpath(QFileInfo(QString::fromStdString(path)).absolutePath());
        EXPECT_TRUE(image.save(QString::fromStdString(path)));
        return path;
    }

    // Drags the files onto the canvas and drops them at a canvas point; true when taken.
    bool drop(DocumentWindow* c, const QStringList& files, QPoint at)
    {
        QMimeData data;
        QList<QUrl> urls;
        for (const QString& f : files)
            urls << QUrl::fromLocalFile(f);
        data.setUrls(urls);
        // The canvas must accept the enter event before Qt would deliver a drop, so a refused
        // enter returns false and no drop event is sent.
        QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(c->canvas, &enter);
        if (!enter.isAccepted())
            return false;
        QDropEvent dropped(QPointF(at), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(c->canvas, &dropped);
        return dropped.isAccepted();
    }

    // Opens the window's swap file with a new PictureStore and a silent messenger, then returns
    // the size of the picture stored under id. Tests compare this size with the source file's size
    // to see which picture was stored.
    QSize stored(DocumentWindow* c, std::int32_t id)
    {
        QImage image;
        PictureStore(silentMessenger()).readPicture(c->swapFile.toStdString(), image, id);
        return image.size();
    }

    PictureBox* pictureBox(DocumentWindow* c)
    {
        // The box is made on the current page at scale 1.0 and then selected, which is what
        // enables the picture commands for it. The static_cast relies on kPictureBox producing a
        // PictureBox.
        PageObjectBase* box = createObjectFromDrag(c->doc, *c->currentPage, kPictureBox, 120, 120, 200, 200, 1.0, c->prefs);
        c->selectObject(box);
        return static_cast<PictureBox*>(box);
    }
};

} // namespace

TEST_F(ImportCommandsTest, APictureFileDroppedOnTheCanvasBecomesAPictureBox)
{
    DocumentWindow* c = newDoc();
    // The window starts unmodified, so the later modified() check can only pass if the drop itself
    // set the flag.
    c->setModified(false);
    const QString bitmap = QString::fromStdString(dir.file("dropped.bmp"));
    QImage image(30, 20, QImage::Format_RGB888);
    image.fill(Qt::blue);
    ASSERT_TRUE(image.save(bitmap, "BMP"));

    // Documents alone go on to the main window, which opens them.
    drop(c, {QString::fromStdString(dir.file("site.bvd"))}, QPoint(150, 160));
    EXPECT_EQ(c->currentPage->objects.count(), 0);
    EXPECT_EQ(ui.texts(), std::vector<std::string>{"File not found."});
    // Two pictures are dropped but only one box is expected, and it holds the first file, the
    // bitmap.
    ASSERT_TRUE(drop(c, {bitmap, QString::fromStdString(picture("second.png"))}, QPoint(150, 160)));
    ASSERT_EQ(c->currentPage->objects.count(), 1);
    auto* box = as<PictureBox>(c->currentPage->objects.tail());
    ASSERT_TRUE(box);
    EXPECT_EQ(box->file, bitmap.toStdString());
    // The box's top left corner is the drop point (150, 160), and its width is 100 even though the
    // picture is 30 pixels wide.
    EXPECT_EQ(box->bBoxL, 150);
    EXPECT_EQ(box->bBoxT, 160);
    EXPECT_EQ(box->bBoxW, 100);
    // The store keeps the picture at its own 30 by 20 size.
    EXPECT_EQ(stored(c, box->pictureID), QSize(30, 20));
    EXPECT_EQ(c->selectedItem(), box);
    EXPECT_EQ(form->currentTool(), ToolKind::Edit);
    EXPECT_TRUE(c->modified());
    EXPECT_TRUE(c->currentPage->changed);
    // Point (170, 170) lies 20 right of and 10 below the box corner, which is inside the 30 by 20
    // picture. Blue there shows the page bitmap was redrawn with the new box.
    EXPECT_EQ(c->pageBitmap.pixelColor(170, 170), QColor(Qt::blue));
}

TEST_F(ImportCommandsTest, ATextFileDroppedOnTheCanvasOpensItsBoxInTheTextEditor)
{
    DocumentWindow* c = newDoc();
    // The upper-case suffix checks that a .TXT file is still taken as text.
    const QString notes = QString::fromStdString(dir.file("notes.TXT"));
    {
        QFile f(notes);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("first line\nsecond line\n");
    }
    ASSERT_TRUE(drop(c, {notes}, QPoint(40, 50)));
    auto* box = as<GraphicTextBox>(c->currentPage->objects.tail());
    ASSERT_TRUE(box);
    EXPECT_EQ(c->selectedItem(), box);
    EXPECT_EQ(form->currentTool(), ToolKind::Edit);
    ASSERT_NE(c->textEditor(), nullptr);
    EXPECT_EQ(c->textEditor()->box(), box);
    EXPECT_TRUE(EditorHost::of(*c)->textEditor().text().startsWith("first line\nsecond line"));
    // Closing the editor leaves the file's text in the box.
    c->selectObject(nullptr);
    EXPECT_EQ(c->textEditor(), nullptr);
    // left(22) is exactly "first line" (10), the newline (1) and "second line" (11), so any
    // trailing newline handling is not tested.
    EXPECT_EQ(fromStoredLines(box->text).left(22), "first line\nsecond line");
}

TEST_F(ImportCommandsTest, GetTextFillsTheBoxOrItsOpenEditor)
{
    DocumentWindow* c = newDoc();
    const QString notes = QString::fromStdString(dir.file("notes.txt"));
    {
        QFile f(notes);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("one\ntwo\n");
    }
    auto* box = as<GraphicTextBox>(createObjectFromDrag(c->doc, *c->currentPage, kGraphicTextBox, 20, 20, 200, 80, 1.0, c->prefs));
    ASSERT_TRUE(box);
    c->selectObject(box);
    // Queues the path that the next file dialog will return.
    dialogs.answerFile(notes);
    ASSERT_TRUE(form->runCommand("GetText1"));
    // left(7) covers "one\ntwo" and nothing after it.
    EXPECT_EQ(fromStoredLines(box->text).left(7), "one\ntwo");

    // With the box open in the text editor, the text goes into the editor as if typed
    // and reaches the box when the editor closes.
    box->text = "old";
    EditorHost* host = EditorHost::of(*c);
    host->openTextEditor(*box);
    dialogs.answerFile(notes);
    ASSERT_TRUE(form->runCommand("GetText1"));
    EXPECT_EQ(box->text, "old");
    EXPECT_TRUE(host->textEditor().text().startsWith("one\ntwo"));
    host->close();
    EXPECT_EQ(fromStoredLines(box->text).left(7), "one\ntwo");
}

TEST_F(ImportCommandsTest, GetPictureFromTheMenuAndTheToolBar)
{
    DocumentWindow* c = newDoc();
    PictureBox* box = pictureBox(c);
    QAction* button = nullptr;
    // Keeps the last tool bar action named tbImport, or null if none has that name.
    for (QAction* a : form->standardBar()->actions())
        button = a->objectName() == "tbImport" ? a : button;
    ASSERT_TRUE(button);
    // Refreshes the enabled state of the actions, so the button reflects the selected picture box
    // before it is checked.
    form->updateActions();
    EXPECT_TRUE(button->isEnabled());

    dialogs.answerFile(QString::fromStdString(picture("first.png", 20, 10)));
    ASSERT_TRUE(form->runCommand("GetPicture1"));
    EXPECT_EQ(dialogs.fileQuestions.back().caption, "Get Picture");
    EXPECT_EQ(stored(c, box->pictureID), QSize(20, 10));
    // The first picture's id is kept to show that the tool bar import stores a new picture under a
    // new id.
    const std::int32_t first = box->pictureID;

    dialogs.answerFile(QString::fromStdString(picture("second.png", 8, 6)));
    button->trigger();
    EXPECT_NE(box->pictureID, first);
    EXPECT_EQ(stored(c, box->pictureID), QSize(8, 6));
    EXPECT_TRUE(c->modified());
}

TEST_F(ImportCommandsTest, TheBuildOpensTheImportManagerAndAsksNothingAfterTheUpdate)
{
    DocumentWindow* c = newDoc();
    // The build is given an existing site folder to work in.
    c->doc.settings.siteFolder = dir.file("site");
    QDir().mkpath(QString::fromStdString(c->doc.settings.siteFolder));
    PictureBox* box = pictureBox(c);
    const std::string source = picture("photos/a.png", 20, 10);
    dialogs.answerFile(QString::fromStdString(source));
    ASSERT_TRUE(form->runCommand("GetPicture1"));
    // The file changes on disk: a bigger picture and a new time.
    picture("photos/a.png", 40, 20);
    const timespec later[2] = {{1'200'000'000, 0}, {1'200'000'000, 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, source.c_str(), later, 0), 0);

    // One Yes is queued for the single question the build is expected to ask.
    ui.answers = {Answer::Yes};
    // The scripted dialog checks its start state: Update and Apply are off, the one row reads
    // "Modified" in column 3, and columns 4 and 5 are hidden. Selecting the row enables Update.
    // Update turns the status to "OK" with "1" in column 4, and Apply closes the dialog with its
    // result.
    dialogs.answer<ImportManagerDialog>([&](ImportManagerDialog& d) {
        EXPECT_FALSE(d.btUpdate->isEnabled());
        EXPECT_FALSE(d.btApply->isEnabled());
        EXPECT_EQ(d.fileGrid->rowCount(), 1);
        EXPECT_EQ(d.fileGrid->item(0, 3)->text(), "Modified");
        EXPECT_TRUE(d.fileGrid->isColumnHidden(4) && d.fileGrid->isColumnHidden(5));
        d.selectRow(0);
        EXPECT_TRUE(d.btUpdate->isEnabled());
        d.btUpdate->click();
        EXPECT_EQ(d.fileGrid->item(0, 3)->text(), "OK");
        EXPECT_EQ(d.fileGrid->item(0, 4)->text(), "1");
        d.btApply->click();
        return d.result();
    });
    ASSERT_TRUE(form->runCommand("BuildSite1"));
    ASSERT_EQ(ui.questions.size(), 1u);
    EXPECT_EQ(ui.questions[0].caption, "Import Manager");
    // An empty unanswered list shows the scripted Import Manager was opened and used up.
    EXPECT_TRUE(dialogs.unanswered.empty());
    EXPECT_EQ(stored(c, box->pictureID), QSize(40, 20));
    // After the update the box records the file's new modification time.
    EXPECT_EQ(box->sourceTime, *lastWriteTime(source));

    // The second build, with nothing changed, must ask no new question, so the count stays at one.
    ASSERT_TRUE(form->runCommand("BuildSite1"));
    EXPECT_EQ(ui.questions.size(), 1u);
}

TEST_F(ImportCommandsTest, ReImportAllMakesANewStoreAndCollectFilesCopiesTheSite)
{
    DocumentWindow* c = newDoc();
    PictureBox* box = pictureBox(c);
    dialogs.answerFile(QString::fromStdString(picture("photos/a.png", 20, 10)));
    ASSERT_TRUE(form->runCommand("GetPicture1"));
    const QString oldStore = c->swapFile;
    // The source changes to 24 by 12, so the re-import's result can be told apart from the first
    // import.
    picture("photos/a.png", 24, 12);

    ui.answers = {Answer::Yes, Answer::Yes}; // re-import all; the file was modified
    // The menu item is hidden (a hidden item never runs): its handler runs as the item would.
    (*form->commands().find("ReImportAllPictures1"))(*form);
    EXPECT_EQ(ui.questions.at(0).text, "You are about to re-import all images. Continue?");
    // Re-importing moves the pictures to a new swap file, deletes the old one and clears the undo
    // record.
    EXPECT_NE(c->swapFile, oldStore);
    EXPECT_FALSE(QFile::exists(oldStore));
    EXPECT_EQ(stored(c, box->pictureID), QSize(24, 12));
    EXPECT_FALSE(c->undoRecord().available());

    // Collect Files saves the document first, then copies it and its picture.
    ui.questions.clear();
    ui.answers = {Answer::Yes};
    // The untitled document first needs a Save As path. The second answer is the destination
    // folder, which is created before the command runs.
    dialogs.answerFile(QString::fromStdString(dir.file("site.bvd")));   // Save As
    dialogs.answerFile(QString::fromStdString(dir.file("collected")));  // the folder
    QDir().mkpath(QString::fromStdString(dir.file("collected")));
    ASSERT_TRUE(form->runCommand("CollectFiles1"));
    EXPECT_EQ(ui.questions.at(0).caption, "Brevora");
    EXPECT_FALSE(c->modified());
    // The picture is copied into the folder under its own file name, next to the saved document.
    EXPECT_TRUE(QFile::exists(QString::fromStdString(dir.file("collected/a.png"))));
    EXPECT_TRUE(QFile::exists(QString::fromStdString(dir.file("collected/site.bvd"))));
    EXPECT_TRUE(ui.messages.empty());
}

TEST_F(ImportCommandsTest, ForceRepublishMarksThePage)
{
    DocumentWindow* c = newDoc();
    // All three flags are cleared first, so each one seen afterwards was set by the command.
    c->currentPage->changed = false;
    c->currentPage->dirty = 0;
    c->setModified(false);
    ASSERT_TRUE(form->runCommand("ForceRepublish1"));
    EXPECT_TRUE(c->currentPage->changed);
    EXPECT_EQ(c->currentPage->dirty, 1);
    EXPECT_TRUE(c->modified());
}
