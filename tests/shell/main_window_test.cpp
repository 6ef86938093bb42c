// The main window: its menus and their rules on the real form, shortcuts, the Window
// menu, the zoom box and page selector, tools, and closing documents.
#include "gui_test_env.h"
#include "shell_fixture.h"

#include "canvas/PageCanvas.h"
#include "canvas/ViewMath.h"
#include "model/ObjectCreation.h"
#include "model/PageObjects.h"
#include "model/Pages.h"
#include "shell/window/ActionRegistry.h"
#include "shell/window/BottomPanel.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QWindow>
#include <QMenu>
#include <QToolBar>

using namespace brevora;
using brevora::test::ShellTest;

bool ShellTest::enabled(const char* name) const
{
    // Looks the action up by name in the action registry. An unknown name fails the test here and
    // counts as disabled.
    QAction* a = form->actions().action(name);
    EXPECT_NE(a, nullptr) << name;
    return a && a->isEnabled();
}

// Returns the caption the action registry holds for the action. Tests read it after openMenu to
// check captions that change with state, such as Show and Hide.
QString ShellTest::text(const char* name) const { return form->actions().caption(name); }

namespace {
void openMenu(MainWindow& f, const char* path)
{
    // Emits the menu's aboutToShow without showing the menu, so whatever is connected to that
    // signal runs. Tests call this before they read enabled states or captions.
    emit f.actions().menu(path)->aboutToShow();
}
} // namespace

TEST_F(ShellTest, EveryDocumentCommandIsDisabledWithoutADocument)
{
    // Every menu is "opened" first, so all their states are refreshed with no document present.
    for (const char* menu : {"&File", "&Edit", "Style", "Item", "Page", "Insert", "View", "&Window"})
        openMenu(*form, menu);
    for (const char* name : {"FileSave1", "FileSaveAs1", "GetPicture1", "GetMedia1", "GetText1",
                             "MakePhotoGallery1", "CollectFiles1", "BuildSite1", "PreviewInBrowser1",
                             "UploadSite1", "ExportPage1", "ImportManager1", "UploadProperties1",
                             "EditCut1", "EditCopy1", "EditPaste1", "EditUndo1", "EditDelete1",
                             "EditHyperlink1", "ClearAllHyperlinks1", "SourceCode1", "CenterPicture1",
                             "NewColor1", "NewStyleSheet1", "Border1", "Lock1", "Duplicate1",
                             "AddPages1", "AddXGude1", "AddYGuide1", "InsertPicture1",
                             "ViewFitInWindow1", "View50Percent1", "ViewActualSize1", "ViewGuides1",
                             "ViewRulers1", "WindowStyles1", "WindowProperties1", "WindowPageLayout1",
                             "WindowCascade1", "FileClose1"})
        EXPECT_FALSE(enabled(name)) << name;
    // These commands need no document and must stay enabled.
    for (const char* name : {"FileNew1", "FileExit1", "EditPreferences1", "HelpAbout1", "WindowTools1"})
        EXPECT_TRUE(enabled(name)) << name;
    EXPECT_FALSE(form->actions().action("EditHyperlink1")->isChecked());
}

TEST_F(ShellTest, MenusCarryTheStoredCaptionsAndShortcuts)
{
    // Captions keep their & mnemonic markers, as the registry stores them.
    EXPECT_EQ(form->actions().action("FileNew1")->text(), "&New");
    EXPECT_EQ(form->actions().action("FileSaveAs1")->text(), "Save &As...");
    EXPECT_EQ(form->actions().action("FileExit1")->text(), "E&xit");
    EXPECT_EQ(form->actions().action("AddXGude1")->text(), "Add X Guide");
    EXPECT_EQ(form->actions().action("FileNew1")->shortcut(), QKeySequence("Ctrl+N"));
    // Shortcuts are compared as QKeySequence values, so the form of the key text does not matter.
    EXPECT_EQ(form->actions().action("CheckSelection1")->shortcut(), QKeySequence("Ctrl+Shift+Alt+W"));
    EXPECT_EQ(form->actions().action("SendToBack1")->shortcut(), QKeySequence("Shift+F5"));
    // Ctrl+B builds the site; Border has a key of its own.
    EXPECT_EQ(form->actions().action("BuildSite1")->shortcut(), QKeySequence("Ctrl+B"));
    EXPECT_EQ(form->actions().action("Border1")->shortcut(), QKeySequence("Ctrl+Alt+B"));
    EXPECT_EQ(text("Border1"), "Border");
    // Hidden items are present but not shown.
    for (const char* name : {"Find1", "Replace1", "UpdateIDs1", "Distribute1", "RotateFrame1",
                             "RotateImage1", "FloatTools1", "ReImportAllPictures1"})
        EXPECT_FALSE(form->actions().action(name)->isVisible()) << name;
    // The menu bar in order.
    EXPECT_EQ(form->actions().topMenus(),
              (QList<QString>{"&File", "&Edit", "Style", "Item", "Page", "Insert", "View", "&Window", "&Help"}));
}

TEST_F(ShellTest, ADocumentEnablesTheViewAndGuideCommands)
{
    DocumentWindow* c = newDoc();
    ASSERT_NE(c, nullptr);
    openMenu(*form, "View");
    // With one document open, the view, guide, close and cascade commands are all enabled.
    for (const char* name : {"ViewFitInWindow1", "View50Percent1", "View75Percent1", "View200Percent1",
                             "ViewActualSize1", "ViewGuides1", "ViewRulers1", "AddXGude1", "AddYGuide1",
                             "FileClose1", "WindowCascade1"})
        EXPECT_TRUE(enabled(name)) << name;
    // Guides start shown and rulers hidden, so each caption offers the opposite state.
    EXPECT_EQ(text("ViewGuides1"), "Hide Guides");
    EXPECT_EQ(text("ViewRulers1"), "Show Rulers");
    EXPECT_FALSE(enabled("EditDelete1"));

    // A selected box enables Delete; deleting it disables Delete again.
    PageObjectBase* box = createObjectFromDrag(c->doc, *c->currentPage, kGraphicTextBox, 10, 10, 110, 60, 1.0, c->prefs);
    c->selectObject(box);
    openMenu(*form, "&Edit");
    EXPECT_TRUE(enabled("EditDelete1"));
    // Triggering Delete removes the selected box from the page.
    form->actions().action("EditDelete1")->trigger();
    EXPECT_EQ(c->currentPage->objects.count(), 0);
    openMenu(*form, "&Edit");
    EXPECT_FALSE(enabled("EditDelete1"));

    // Toggling both commands flips both captions, and the rulers really become visible.
    form->actions().action("ViewGuides1")->trigger();
    form->actions().action("ViewRulers1")->trigger();
    openMenu(*form, "View");
    EXPECT_EQ(text("ViewGuides1"), "Show Guides");
    EXPECT_EQ(text("ViewRulers1"), "Hide Rulers");
    EXPECT_TRUE(c->rulersVisible());
}

TEST_F(ShellTest, MasterPageStateReachesTheRules)
{
    DocumentWindow* c = newDoc();
    addPage(c->doc, true, c->prefs);
    c->showPage(0);
    // The page shown at index 0 must be a master page, or the rule checks below would mean
    // nothing.
    ASSERT_TRUE(c->currentPage->master);
    PageObjectBase* box = createObjectFromDrag(c->doc, *c->currentPage, kPictureBox, 10, 10, 60, 60, 1.0, c->prefs);
    c->selectObject(box);
    // The MenuState snapshot is passed straight to the rule functions, so each rule is checked
    // apart from the menus.
    const MenuState s = form->menuState();
    EXPECT_TRUE(s.masterPage);
    // On a master page the document-not-master rule is off, while the gallery and picture rules
    // stay on for the selected picture box. The Item menu entries follow the rules, and Build Site
    // is off.
    EXPECT_FALSE(rules::documentNotMaster(s).enabled);
    EXPECT_TRUE(rules::photoGalleryContent(s).enabled);
    EXPECT_TRUE(rules::getPicture(s).enabled);
    openMenu(*form, "Item");
    EXPECT_TRUE(enabled("mnuPhotoGalleryContent") && enabled("PhotoGalleryPictureBox1"));
    EXPECT_FALSE(enabled("BuildSite1"));
}

TEST_F(ShellTest, WindowMenuListsEachDocumentOnce)
{
    newDoc();
    DocumentWindow* second = newDoc();
    EXPECT_EQ(second->windowTitle(), "Untitled2");
    QMenu* menu = form->actions().menu("&Window");
    // Opening the Window menu twice checks that repeated aboutToShow signals do not list a
    // document twice.
    for (int i = 0; i < 2; ++i)
        openMenu(*form, "&Window");
    QStringList entries;
    QString checked;
    for (QAction* a : menu->actions())
        if (a->property("windowDocumentEntry").toBool()) {
            entries << a->text();
            if (a->isChecked())
                checked = a->text();
        }
    ASSERT_EQ(entries.size(), 2);
    EXPECT_TRUE(entries[0].startsWith("1 Untitled"));
    EXPECT_TRUE(entries[1].startsWith("2 Untitled"));
    // The most recently created window is the active one, and it is the checked entry.
    EXPECT_TRUE(checked.endsWith("Untitled2"));
    EXPECT_EQ(text("WindowTools1"), "Hide Layout Tools");
    // Hiding the layout tools flips the caption to Show and hides the tools bar.
    form->actions().action("WindowTools1")->trigger();
    openMenu(*form, "&Window");
    EXPECT_EQ(text("WindowTools1"), "Show Layout Tools");
    EXPECT_TRUE(form->toolsBar()->isHidden());
}

TEST_F(ShellTest, ZoomBoxAndPageSelectorFollowTheActiveDocument)
{
    BottomPanel* panel = form->bottomPanel();
    // The zoom box is disabled while no document is open.
    EXPECT_FALSE(panel->edZoom->isEnabled());
    DocumentWindow* c = newDoc();
    EXPECT_TRUE(panel->edZoom->isEnabled());
    EXPECT_EQ(panel->edZoom->text(), "100%");
    ASSERT_EQ(panel->cbPages->count(), 1);
    EXPECT_EQ(panel->cbPages->itemText(0), "page 1");

    struct Case {
        const char* typed;
        double zoom;
    } cases[] = {{"150%", 1.5}, {"5%", 0.05}, {"4%", 0.05}, {"1601%", 0.05}, {"1600%", 16.0}, {"abc", 16.0}};
    for (const Case& k : cases) {
        panel->edZoom->setText(k.typed);
        // The signal is emitted as the panel would emit it when Enter is pressed in the box.
        emit panel->zoomEntered(panel->edZoom->text());
        EXPECT_DOUBLE_EQ(c->zoom, k.zoom) << k.typed;
        // Each zoom also resizes the canvas to canvasSize of the page bitmap at that zoom.
        EXPECT_EQ(c->canvas->size(), canvasSize(c->pageBitmap.size(), c->zoom)) << k.typed;
    }

    addPage(c->doc, false, c->prefs);
    c->showPageAt(1);
    // Showing the second page refreshes the selector: two entries, with the second current.
    EXPECT_EQ(panel->cbPages->count(), 2);
    EXPECT_EQ(panel->cbPages->currentIndex(), 1);
    // Choosing entry 0 in the selector makes the document show its first page.
    emit panel->pageChosen(0);
    EXPECT_EQ(c->currentPagePosition(), 0);
}

TEST_F(ShellTest, ToolsReachEveryDocumentWindow)
{
    DocumentWindow* a = newDoc();
    DocumentWindow* b = newDoc();
    // A tool chosen on the form reaches every document window and checks its bar button. The
    // tooltip shows the tool's key letter.
    form->selectTool(ToolKind::Zoom);
    EXPECT_EQ(a->tool(), ToolKind::Zoom);
    EXPECT_EQ(b->tool(), ToolKind::Zoom);
    auto* zoomButton = form->toolsBar()->findChild<QAction*>("tbZoom");
    ASSERT_NE(zoomButton, nullptr);
    EXPECT_TRUE(zoomButton->isChecked());
    EXPECT_EQ(zoomButton->toolTip(), "Zoom In Tool (Z)");
    // A window that asks for the move tool switches the bar.
    emit a->toolRequested(ToolKind::Move);
    EXPECT_TRUE(form->toolsBar()->findChild<QAction*>("tbMove")->isChecked());
    EXPECT_EQ(b->tool(), ToolKind::Move);
}

TEST_F(ShellTest, ClosingAModifiedDocumentAsks)
{
    DocumentWindow* c = newDoc();
    c->setModified(true);
    // Cancel keeps the modified document open, and exactly one warning question is asked, naming
    // the document.
    ui.answers = {Answer::Cancel};
    form->runCommand("FileClose1");
    QApplication::processEvents();
    ASSERT_EQ(form->children().size(), 1u);
    ASSERT_EQ(ui.questions.size(), 1u);
    EXPECT_EQ(ui.questions[0].caption, "Brevora");
    EXPECT_EQ(ui.questions[0].text, "Would you like to save changes to Untitled1 before closing?");
    EXPECT_EQ(ui.questions[0].icon, MessageIcon::Warning);
    // No discards the changes and closes the window. With no document left, the page selector is
    // disabled.
    ui.answers = {Answer::No};
    form->runCommand("FileClose1");
    QApplication::processEvents();
    EXPECT_TRUE(form->children().empty());
    EXPECT_FALSE(form->bottomPanel()->cbPages->isEnabled());
}

TEST_F(ShellTest, TheTitleBarsMarkUnsavedChanges)
{
    DocumentWindow* c = newDoc();
    auto* sub = qobject_cast<QMdiSubWindow*>(c->parentWidget());
    ASSERT_NE(sub, nullptr);
    // The title the window system shows, with Qt's "[*]" worked out.
    auto shown = [](QWidget* w) { return w->windowHandle() ? w->windowHandle()->title() : QString(); };
    EXPECT_FALSE(sub->isWindowModified());
    EXPECT_FALSE(shown(form.get()).contains('*')) << shown(form.get()).toStdString();
    createObjectFromDrag(c->doc, *c->currentPage, kGraphicTextBox, 10, 10, 60, 40, 1.0, c->prefs);
    // An edit that touches the page marks the document modified. Processing events lets the title
    // bars update.
    c->edits().begin().touchPage();
    QApplication::processEvents();
    EXPECT_TRUE(c->modified());
    EXPECT_TRUE(sub->isWindowModified());
    // The main window's shown title carries "Untitled1*" while the modified document is active.
    EXPECT_TRUE(shown(form.get()).contains("Untitled1*")) << shown(form.get()).toStdString();
    // A second window, unchanged, shows no mark while it is the active one.
    DocumentWindow* other = newDoc();
    QApplication::processEvents();
    EXPECT_FALSE(form->isWindowModified());
    form->mdiArea()->setActiveSubWindow(sub);
    QApplication::processEvents();
    EXPECT_TRUE(form->isWindowModified());
    // Clearing the flag removes the mark from both the subwindow and the main window. The document
    // caption itself never carries the mark.
    c->setModified(false);
    QApplication::processEvents();
    EXPECT_FALSE(sub->isWindowModified());
    EXPECT_FALSE(shown(form.get()).contains('*')) << shown(form.get()).toStdString();
    EXPECT_EQ(c->windowTitle(), "Untitled1"); // the document's own caption stays plain
    other->setModified(false);
}

TEST_F(ShellTest, ExitAsksEachModifiedDocumentAndCancelStops)
{
    newDoc()->setModified(true);
    newDoc()->setModified(true);
    // The first document is answered No and the second Cancel. Cancel stops the exit, so both were
    // asked, one document is left and the window stays visible.
    ui.answers = {Answer::No, Answer::Cancel};
    EXPECT_FALSE(form->close());
    QApplication::processEvents();
    EXPECT_EQ(ui.questions.size(), 2u);
    EXPECT_EQ(form->children().size(), 1u);
    EXPECT_TRUE(form->isVisible());
}

TEST_F(ShellTest, NewRefusesPagesNarrowerThanTenPixels)
{
    // A page 9 pixels wide is refused with a Setup message, and no window is made.
    EXPECT_EQ(form->newDocument(9, 480, {}, 0), nullptr);
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].caption, "Setup");
    EXPECT_EQ(ui.messages[0].text, "Could not create new document. Minimum width and height is 10 pixels");
    EXPECT_TRUE(form->children().empty());
    // 10 by 10 is the smallest page accepted. Here its page bitmap is 210 pixels square.
    DocumentWindow* c = form->newDocument(10, 10, {}, 0);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->pageBitmap.size(), QSize(210, 210));
    EXPECT_EQ(c->currentPage->title, "page 1");
}

TEST_F(ShellTest, DroppedFilesOpenOnlyExactBvd)
{
    // Only a local file ending exactly in lower-case .bvd is kept. The upper-case name, the .bvt
    // file and the http URL are all dropped.
    const QStringList docs = droppedDocuments({QUrl::fromLocalFile("/x/SITE.BVD"), QUrl::fromLocalFile("/x/site.bvd"),
                                               QUrl::fromLocalFile("/x/site.bvt"), QUrl("http://h/a.bvd")});
    EXPECT_EQ(docs, QStringList{"/x/site.bvd"});
}
