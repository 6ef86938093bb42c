// The arrangement and clipboard commands from the menus and their keys: aligning,
// stacking, Lock, Duplicate, the picture fits, Copy and Paste within and across
// documents, Delete with Undo, and the keys a focused text field keeps for itself.
#include "shell_fixture.h"

#include "builder/drawing/Drawers.h"
#include "canvas/PageCanvas.h"
#include "model/ObjectCreation.h"
#include "model/PageObjects.h"
#include "model/Pages.h"
#include "model/UniqueIds.h"
#include "shell/window/ActionRegistry.h"
#include "storage/PictureStore.h"

#include <QAction>
#include <QClipboard>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QStatusBar>
#include <QTest>

using namespace brevora;
using brevora::test::ShellTest;

namespace {

// Draws a box of the given kind as if dragged from (l, t) to (l + w, t + h) on the current page,
// then redraws so that clicks on the canvas find it; kind defaults to a graphic text box.
PageObjectBase* box(DocumentWindow* c, int l, int t, int w, int h, std::int32_t kind = kGraphicTextBox)
{
    PageObjectBase* o = createObjectFromDrag(c->doc, *c->currentPage, kind, l, t, l + w, t + h, 1.0, c->prefs);
    c->redrawAll();
    return o;
}

// A picture box showing a picture of one colour kept in the window's picture store.
PictureBox* pictureBox(DocumentWindow* c, QColor colour, std::int32_t id, QRect at)
{
    // A 40 by 20 image of a single colour, so the pixel at (0, 0) tells which picture a store
    // holds.
    QImage img(40, 20, QImage::Format_RGB32);
    img.fill(colour);
    EXPECT_TRUE(PictureStore().addPicture(c->swapFile.toStdString(), "/pictures/p.png", img, id));
    auto* p = static_cast<PictureBox*>(box(c, at.x(), at.y(), at.width(), at.height(), kPictureBox));
    p->file = "/pictures/p.png";
    // Both IDs point at the stored picture, and the 40 by 20 sizes match the image that the centre
    // and fit commands work from.
    p->pictureID = p->secondPictureID = id;
    p->sourceWidth = p->storedWidth = 40;
    p->sourceHeight = p->storedHeight = 20;
    return p;
}

QColor storedColour(DocumentWindow* c, std::int32_t id)
{
    QImage img;
    // Returns an invalid QColor when the id cannot be read, so a missing picture never equals a
    // real colour.
    return PictureStore().readPicture(c->swapFile.toStdString(), img, id) ? img.pixelColor(0, 0) : QColor();
}

void activate(MainWindow& f, DocumentWindow* c)
{
    // The document window's parent is its MDI sub window; processing events lets the activation
    // reach the main window before activeChild is checked.
    f.mdiArea()->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(c->parentWidget()));
    QApplication::processEvents();
    ASSERT_EQ(f.activeChild(), c);
}

} // namespace

TEST_F(ShellTest, AlignStackLockAndDuplicateFromTheItemMenu)
{
    DocumentWindow* c = newDoc();
    PageObjectBase* a = box(c, 100, 60, 30, 40);
    PageObjectBase* b = box(c, 200, 100, 30, 50);
    PageObjectBase* d = box(c, 300, 190, 30, 10);
    c->selectObject(a);
    form->updateActions();
    EXPECT_FALSE(enabled("AlignBottomEdges1"));
    for (PageObjectBase* o : {a, b, d})
        c->selection().addToMulti(o);
    // Selecting a again after building the multi selection makes it the box the others line up
    // with: its bottom is 60 + 40 = 100, so b's top moves from 100 to 50 and d's from 190 to 90,
    // while a stays at left 100.
    c->selectObject(a);
    EXPECT_TRUE(form->runCommand("AlignBottomEdges1"));
    for (PageObjectBase* o : {a, b, d})
        EXPECT_EQ(o->bBoxT + o->bBoxH, 100);
    EXPECT_EQ(a->bBoxL, 100);
    EXPECT_TRUE(c->modified());
    EXPECT_TRUE(form->runCommand("AlignLeftEdges1"));
    // Align Left also follows a, so d moves from 300 to a's left edge of 100.
    EXPECT_EQ(d->bBoxL, 100);

    // Stacking moves the selected box; Lock recaptions itself.
    c->selection().clearMulti();
    c->selectObject(a);
    EXPECT_TRUE(form->runCommand("BringToFront1"));
    // Bring To Front puts a at the tail of the page's object list; Send Backward then moves it
    // back one step, to index 1 of three.
    EXPECT_EQ(c->currentPage->objects.tail(), a);
    EXPECT_TRUE(form->runCommand("SendBackward1"));
    EXPECT_EQ(c->currentPage->objects.at(1), a);
    EXPECT_EQ(text("Lock1"), "Lock");
    QTest::keyClick(form.get(), Qt::Key_F6);
    EXPECT_TRUE(a->locked);
    EXPECT_EQ(text("Lock1"), "Unlock");
    EXPECT_TRUE(form->runCommand("Lock1"));
    EXPECT_FALSE(a->locked);

    // Duplicate: 10 right and down, in front, a new ID, selected.
    a->bBoxL = 120;
    a->bBoxT = 130;
    // Ctrl+D duplicates: from left 120, top 130 the copy lands at 130, 140, appended as the tail
    // with its own objID, making four objects.
    QTest::keyClick(form.get(), Qt::Key_D, Qt::ControlModifier);
    PageObjectBase* copy = c->currentPage->objects.tail();
    ASSERT_NE(copy, a);
    EXPECT_EQ(QPoint(copy->bBoxL, copy->bBoxT), QPoint(130, 140));
    EXPECT_NE(copy->objID, a->objID);
    EXPECT_EQ(c->selectedItem(), copy);
    EXPECT_EQ(c->currentPage->objectCount, 4);
}

TEST_F(ShellTest, AlignWorksOnASelectionMadeByShiftOrCtrlClicks)
{
    // The same steps run once with Shift and once with Ctrl as the adding modifier, each on a
    // fresh document.
    for (Qt::KeyboardModifier adding : {Qt::ShiftModifier, Qt::ControlModifier}) {
        SCOPED_TRACE(adding == Qt::ShiftModifier ? "Shift" : "Ctrl");
        DocumentWindow* c = newDoc();
        PageObjectBase* a = box(c, 100, 60, 30, 40);
        PageObjectBase* b = box(c, 200, 100, 30, 50);
        PageObjectBase* d = box(c, 300, 190, 30, 10);
        auto click = [&](PageObjectBase* o, Qt::KeyboardModifiers m) {
            // Each click lands at the centre of the box's rectangle after pageToBand maps it from
            // page to canvas coordinates.
            const QPoint at = c->pageToBand(objectRect(*o)).center();
            QTest::mouseClick(c->canvas, Qt::LeftButton, m, at);
            QApplication::processEvents();
        };
        click(a, Qt::NoModifier);
        click(b, adding);
        click(d, adding);
        EXPECT_EQ(c->selection().multiSelection(), (std::vector<PageObjectBase*>{a, b, d}));
        form->updateActions();
        EXPECT_TRUE(enabled("AlignTopEdges1"));
        EXPECT_TRUE(form->runCommand("AlignTopEdges1"));
        // Every top moves to 60, the top of a, which was clicked first.
        for (PageObjectBase* o : {a, b, d})
            EXPECT_EQ(o->bBoxT, 60);
        // The same click takes a box out again; one box left is a single selection that
        // Delete takes.
        click(b, adding);
        click(d, adding);
        EXPECT_EQ(c->selectedItem(), a);
        EXPECT_FALSE(c->selection().hasMulti());
        form->updateActions();
        // Aligning needs a multi selection, while Delete accepts the single one.
        EXPECT_FALSE(enabled("AlignTopEdges1"));
        EXPECT_TRUE(enabled("EditDelete1"));
        // A plain click on a box outside the selection selects it alone.
        click(b, adding);
        // b is back in the selection with a and d is outside it, so the plain click on d drops
        // both a and b.
        click(d, Qt::NoModifier);
        EXPECT_EQ(c->selectedItem(), d);
        EXPECT_FALSE(c->selection().hasMulti());
        // Clears the modified flag that the align left behind, so each pass ends with an unchanged
        // document.
        c->setModified(false);
    }
}

TEST_F(ShellTest, CopyAndPasteWithinAndAcrossDocuments)
{
    // Both pages are 800 by 600; the picture box at left 900 with width 300 lies past the right
    // edge of the page.
    DocumentWindow* one = newDoc(800, 600);
    DocumentWindow* two = newDoc(800, 600);
    activate(*form, one);
    PictureBox* pic = pictureBox(one, Qt::red, 4711, {900, 50, 300, 40});
    one->selectObject(pic);
    EXPECT_TRUE(form->runCommand("EditCopy1"));
    // A change after the Copy does not reach the clipboard.
    pic->altText = "changed";

    // Pasted into the same document: the same picture, the box kept inside the bitmap.
    EXPECT_TRUE(form->runCommand("EditPaste1"));
    auto* same = as<PictureBox>(one->selectedItem());
    ASSERT_TRUE(same && same != pic);
    EXPECT_EQ(same->pictureID, 4711);
    // The copied left edge of 900 is not kept: the pasted box is expected at 700.
    EXPECT_EQ(same->bBoxL, 700);
    EXPECT_TRUE(same->altText.empty());
    EXPECT_NE(same->objID, pic->objID);

    // Pasted into another document, whose store has its own picture 4711: the red picture
    // comes along under a new ID.
    activate(*form, two);
    // Document two gets a blue picture under the same id, 4711, before the paste.
    pictureBox(two, Qt::blue, 4711, {10, 10, 40, 20});
    EXPECT_TRUE(form->runCommand("EditPaste1"));
    auto* other = as<PictureBox>(two->selectedItem());
    ASSERT_NE(other, nullptr);
    // The pasted box cannot reuse 4711, so its picture is copied into two's store under a fresh id
    // that reads back red, while 4711 stays blue.
    EXPECT_NE(other->pictureID, 4711);
    EXPECT_EQ(storedColour(two, other->pictureID), QColor(Qt::red));
    EXPECT_EQ(storedColour(two, 4711), QColor(Qt::blue));
    EXPECT_EQ(two->currentPage->objects.count(), 2);

    // The clipboard outlives the document it came from.
    one->setModified(false);
    qobject_cast<QMdiSubWindow*>(one->parentWidget())->close();
    QApplication::processEvents();
    activate(*form, two);
    EXPECT_TRUE(form->runCommand("EditPaste1"));
    // A third box on two's page shows the paste still works after document one has been closed.
    EXPECT_EQ(two->currentPage->objects.count(), 3);
}

TEST_F(ShellTest, PasteOntoThePageOfTheOriginalStepsAsideEachTime)
{
    DocumentWindow* c = newDoc(800, 600);
    // With a nudge of 2, a paste step of ten nudges is 20 in each direction.
    c->prefs.nudge = 2;
    PageObjectBase* a = box(c, 100, 80, 60, 40);
    c->selectObject(a);
    ASSERT_TRUE(form->runCommand("EditCopy1"));
    ASSERT_TRUE(form->runCommand("EditPaste1"));
    PageObjectBase* first = c->selectedItem();
    ASSERT_NE(first, a);
    EXPECT_EQ(QPoint(first->bBoxL, first->bBoxT), QPoint(120, 100)); // ten nudge steps, as Shift+arrow moves
    ASSERT_TRUE(form->runCommand("EditPaste1"));
    // The second paste steps on from the first pasted box, from 120, 100 to 140, 120, while the
    // copied original stays at 100, 80.
    EXPECT_EQ(QPoint(c->selectedItem()->bBoxL, c->selectedItem()->bBoxT), QPoint(140, 120));
    EXPECT_EQ(QPoint(a->bBoxL, a->bBoxT), QPoint(100, 80));
    c->setModified(false);
}

TEST_F(ShellTest, PasteWithTheEditToolGivesOnlyThePicture)
{
    DocumentWindow* c = newDoc();
    PictureBox* source = pictureBox(c, Qt::green, 99, {10, 10, 80, 60});
    source->offsetX = 7;
    source->scaleX = 2;
    c->selectObject(source);
    EXPECT_TRUE(form->runCommand("EditCopy1"));
    auto* target = static_cast<PictureBox*>(box(c, 200, 200, 50, 50, kPictureBox));
    target->altText = "kept";
    // With the Edit tool and a picture box selected, paste changes that box's picture instead of
    // adding a box: the count stays at two, the file, id, offset and scale come from the source,
    // and the target keeps its rectangle and altText.
    form->selectTool(ToolKind::Edit);
    c->selectObject(target);
    EXPECT_TRUE(form->runCommand("EditPaste1"));
    EXPECT_EQ(c->currentPage->objects.count(), 2);
    EXPECT_EQ(target->pictureID, 99);
    EXPECT_EQ(target->file, source->file);
    EXPECT_EQ(target->offsetX, 7);
    EXPECT_EQ(target->scaleX, 2);
    EXPECT_EQ(objectRect(*target), QRect(200, 200, 50, 50));
    EXPECT_EQ(target->altText, "kept");
}

TEST_F(ShellTest, PictureFitsFromTheStyleMenu)
{
    DocumentWindow* c = newDoc();
    PictureBox* pic = pictureBox(c, Qt::red, 12, {100, 100, 200, 100});
    c->selectObject(pic);
    form->updateActions();
    EXPECT_TRUE(enabled("CenterPicture1"));
    EXPECT_TRUE(form->runCommand("CenterPicture1"));
    // Centring gives offsets of (200 - 40) / 2 = 80 and (100 - 20) / 2 = 40.
    EXPECT_EQ(QPoint(pic->offsetX, pic->offsetY), QPoint(80, 40));
    EXPECT_TRUE(form->runCommand("FitPictureToBox1"));
    // Fit Picture To Box scales each axis on its own, 200 / 40 = 5 and 100 / 20 = 5, and offsetX
    // stays at 80.
    EXPECT_DOUBLE_EQ(pic->scaleX, 5.0);
    EXPECT_DOUBLE_EQ(pic->scaleY, 5.0);
    EXPECT_EQ(pic->offsetX, 80);
    pic->bBoxH = 300;
    // With the box now 200 by 300, the proportional fit sets scaleY to 5, the smaller of 200 / 40
    // and 300 / 20, and offsetX goes back to 0.
    EXPECT_TRUE(form->runCommand("FitPictureToBoxProportional1"));
    EXPECT_DOUBLE_EQ(pic->scaleY, 5.0);
    EXPECT_EQ(pic->offsetX, 0);
    pic->scaleX = pic->scaleY = 0.5;
    // At scale 0.5 the picture is 40 * 0.5 = 20 by 20 * 0.5 = 10, and that becomes the box's size
    // at the same top left corner.
    EXPECT_TRUE(form->runCommand("FitBoxToPicture1"));
    EXPECT_EQ(objectRect(*pic), QRect(100, 100, 20, 10));
    // Fit Box To Picture took an undo step.
    EXPECT_TRUE(form->runCommand("EditUndo1"));
    // Undo restores the height that was set directly to 300, not the 100 the box was drawn with.
    EXPECT_EQ(objectRect(*pic), QRect(100, 100, 200, 300));

    // A cell's picture: the commands act on it while the cell is current.
    auto* table = static_cast<TableBox*>(box(c, 300, 300, 200, 100, kTableBox));
    table->rows = table->columns = 1;
    table->cells.resize(1);
    table->cells[0].bBoxW = 200;
    table->cells[0].bBoxH = 100;
    PictureBox& cell = table->cells[0].picture;
    cell.bBoxW = 200;
    cell.bBoxH = 100;
    c->selectObject(table);
    // Making the cell current is what points the picture commands at the cell's picture instead of
    // at the table box.
    c->selection().setCurrentCell(&table->cells[0]);
    form->updateActions();
    EXPECT_FALSE(enabled("CenterPicture1")); // no picture in the cell yet
    cell.file = "/pictures/p.png";
    cell.sourceWidth = 50;
    cell.sourceHeight = 25;
    form->updateActions();
    // The 50 by 25 source fits 200 by 100 at the smaller of 200 / 50 and 100 / 25, which is 4.
    EXPECT_TRUE(form->runCommand("FitPictureToBoxProportional1"));
    EXPECT_DOUBLE_EQ(cell.scaleX, 4.0);
}

TEST_F(ShellTest, DeletingAMasterItemTakesItsCopiesAndUndoBringsThemBack)
{
    DocumentWindow* c = newDoc();
    PageHeaderList* page = c->currentPage;
    // An item drawn on the added page is copied onto the first page, and a UniqueIds built from
    // the document supplies the copy's IDs.
    PageHeaderList* master = addPage(c->doc, true, c->prefs);
    PageObjectBase* item = createObjectFromDrag(c->doc, *master, kLineBox, 50, 50, 150, 60, 1.0, c->prefs);
    UniqueIds ids(c->doc);
    copyObjectOntoPage(*item, *master, *page, ids);
    c->showPageAt(c->doc.pages.indexOf(master));
    c->selectObject(item);
    EXPECT_TRUE(form->runCommand("EditDelete1"));
    EXPECT_EQ(master->objects.count(), 0);
    // Deleting the master item also removes its copy from the other page.
    EXPECT_EQ(page->objects.count(), 0);
    EXPECT_TRUE(form->runCommand("EditUndo1"));
    EXPECT_EQ(master->objects.tail(), item);
    ASSERT_EQ(page->objects.count(), 1);
    // Undo brings the copy back linked to the master item through masterObject, and the page's
    // objectCount agrees with its list.
    EXPECT_EQ(page->objects.tail()->masterObject, item);
    EXPECT_EQ(page->objectCount, 1);
}

TEST_F(ShellTest, AFocusedTextFieldKeepsTheEditKeys)
{
    DocumentWindow* c = newDoc();
    PageObjectBase* a = box(c, 100, 100, 60, 40);
    c->selectObject(a);
    // A move, so that the undo record holds a step of the box.
    a->bBoxL = 100;
    // Opening an edit and capturing a records an undo step for the box, which the field's Ctrl+Z
    // must leave alone.
    c->edits().begin().capture(a);
    // A line edit in the status bar, outside the canvas, takes focus so that the edit keys reach
    // it.
    auto* field = new QLineEdit(form->statusBar());
    field->setText("hello");
    field->show();
    form->activateWindow();
    field->setFocus();
    QApplication::processEvents();
    ASSERT_EQ(QApplication::focusWidget(), field);
    form->updateActions();
    EXPECT_TRUE(enabled("EditCut1"));

    field->selectAll();
    QTest::keyClick(field, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "hello");
    EXPECT_EQ(form->clipboardCurrent, -1); // no box was copied
    field->setCursorPosition(5);
    QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(field->text(), "hellohello");
    EXPECT_EQ(c->currentPage->objects.count(), 1);
    // Ctrl+Z undoes the field's paste, yet the box's undo step is still available.
    QTest::keyClick(field, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(field->text(), "hello");
    EXPECT_TRUE(c->undoRecord().available());
    field->setCursorPosition(0);
    // Delete removes the field's first character and Right only moves its cursor; neither touches
    // the box, which keeps its count and left edge.
    QTest::keyClick(field, Qt::Key_Delete);
    QTest::keyClick(field, Qt::Key_Right);
    EXPECT_EQ(field->text(), "ello");
    EXPECT_EQ(c->currentPage->objects.count(), 1);
    EXPECT_EQ(a->bBoxL, 100);
    field->selectAll();
    QTest::keyClick(field, Qt::Key_X, Qt::ControlModifier);
    EXPECT_TRUE(field->text().isEmpty());
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "ello");
    // The menu's Copy goes to the field as well.
    field->setText("menu");
    field->selectAll();
    EXPECT_TRUE(form->runCommand("EditCopy1"));
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "menu");
    EXPECT_EQ(form->clipboardCurrent, -1);

    // Back on the canvas the same keys act on boxes; Cut has nothing to cut.
    c->setFocus();
    QApplication::processEvents();
    form->updateActions();
    EXPECT_FALSE(enabled("EditCut1"));
    // On the canvas, Ctrl+C copies the selected box and sets clipboardCurrent, and Ctrl+V pastes a
    // second box.
    QTest::keyClick(c, Qt::Key_C, Qt::ControlModifier);
    EXPECT_GE(form->clipboardCurrent, 0);
    QTest::keyClick(c, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(c->currentPage->objects.count(), 2);
}
