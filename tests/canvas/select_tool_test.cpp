// The pointer on the canvas as a user drives it: the eight handles and their cursors,
// guide snapping, Shift-clicks, linked copies, locked boxes, placing a picture with the
// edit tool, the keys, and every drawing tool.
#include "canvas_window.h"
#include "builder/drawing/Drawers.h"
#include "canvas/PicturePreview.h"
#include "model/PageObjects.h"
#include "model/TableLayout.h"
#include "model/UniqueIds.h"
#include "storage/PictureStore.h"
#include "test_support.h"

#include <QPlainTextEdit>
#include <cmath>
#include <QScrollArea>
#include <QTest>
#include <gtest/gtest.h>

using namespace brevora;
using test::CanvasWindow;

namespace {

QRect rectOf(const PageObjectBase* o) { return objectRect(*o); }

// Hovers, presses, drags in a few steps and releases, all at page points.
void dragPage(CanvasWindow& w, QPoint from, QPoint to, int steps = 1, Qt::KeyboardModifiers m = Qt::NoModifier)
{
    w.hover(w.at(from.x(), from.y()), m);
    w.press(w.at(from.x(), from.y()), m);
    for (int i = 1; i <= steps; ++i) {
        const QPoint p = from + (to - from) * i / steps;
        w.move(w.at(p.x(), p.y()), m);
    }
    w.release(w.at(to.x(), to.y()), m);
}

// A picture in the window's picture store, 40 x 30, red.
std::int32_t storePicture(CanvasWindow& w, test::TempDir& dir)
{
    const std::string store = dir.file("swap.tmp");
    QImage red(40, 30, QImage::Format_RGB32);
    red.fill(Qt::red);
    EXPECT_TRUE(PictureStore().addPicture(store, "/pictures/red.png", red, 5150));
    w.child.setSwapFile(QString::fromStdString(store));
    return 5150;
}

PictureBox* pictureBox(CanvasWindow& w, std::int32_t id, QRect at)
{
    auto* p = static_cast<PictureBox*>(w.box(kPictureBox, at.x(), at.y(), at.width(), at.height()));
    p->file = "/pictures/red.png";
    p->pictureID = p->secondPictureID = id;
    p->sourceWidth = p->storedWidth = 40;
    p->sourceHeight = p->storedHeight = 30;
    w.child.redrawAll();
    return p;
}

// A table of one row and two columns, laid out.
TableBox* twoCellTable(CanvasWindow& w, QRect at) { return w.table(at.x(), at.y(), at.width(), at.height(), 1, 2); }

} // namespace

TEST(Handles, EachHandleResizesItsEdgesAtEveryZoom)
{
    struct Case {
        const char* name;
        QPoint grab;    // on the box (200, 200, 100, 80)
        QRect expected; // after a drag by (+20, +10)
    } cases[] = {
        {"top-left", {200, 200}, {220, 210, 80, 70}},   {"top", {250, 200}, {200, 210, 100, 70}},
        {"top-right", {300, 200}, {200, 210, 120, 70}}, {"right", {300, 240}, {200, 200, 120, 80}},
        {"bottom-right", {300, 280}, {200, 200, 120, 90}}, {"bottom", {250, 280}, {200, 200, 100, 90}},
        {"bottom-left", {200, 280}, {220, 200, 80, 90}}, {"left", {200, 240}, {220, 200, 80, 80}},
    };
    for (double zoom : {1.0, 2.0}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << c.name << " at zoom " << zoom);
            CanvasWindow w;
            w.child.setZoom(zoom);
            PageObjectBase* box = w.box(kGraphicTextBox, 200, 200, 100, 80);
            w.child.selectObject(box);
            dragPage(w, c.grab, c.grab + QPoint(20, 10), 3);
            EXPECT_EQ(rectOf(box), c.expected);
            // A resize takes no undo step.
            EXPECT_FALSE(w.child.undoRecord().available());
            EXPECT_TRUE(w.child.modified());
        }
    }
}

TEST(Handles, DraggedPastTheOppositeEdgeTheBoxStaysAsItWas)
{
    const std::pair<QPoint, QPoint> drags[] = {
        {{300, 240}, {150, 240}}, // right handle beyond the left edge
        {{250, 200}, {250, 330}}, // top handle below the bottom
        {{200, 280}, {350, 150}}, // bottom-left beyond the top-right corner
        {{200, 240}, {300, 240}}, // left handle onto the right edge: no width
    };
    for (const auto& [from, to] : drags) {
        CanvasWindow w;
        PageObjectBase* box = w.box(kGraphicTextBox, 200, 200, 100, 80);
        w.child.selectObject(box);
        dragPage(w, from, to, 2);
        EXPECT_EQ(rectOf(box), QRect(200, 200, 100, 80));
        EXPECT_FALSE(w.child.modified());
    }
}

TEST(Handles, APressInsideASmallBoxResizesFromItsTopLeft)
{
    CanvasWindow w;
    PageObjectBase* box = w.box(kFormButton, 300, 300, 15, 15);
    w.child.selectObject(box);
    dragPage(w, {303, 304}, {290, 295});
    // The right and bottom edges stayed; a move would have kept the size.
    EXPECT_EQ(rectOf(box), QRect(290, 295, 25, 20));
}

TEST(Handles, HoverShowsTheHandleCursorAndLockedBoxesTheLock)
{
    CanvasWindow w;
    PageObjectBase* box = w.box(kGraphicTextBox, 200, 200, 100, 80);
    w.child.selectObject(box);
    QWidget* canvas = w.child.canvas;
    w.hover(w.at(300, 240));
    EXPECT_EQ(canvas->cursor().shape(), Qt::SizeHorCursor);
    w.hover(w.at(200, 200));
    EXPECT_EQ(canvas->cursor().shape(), Qt::SizeFDiagCursor);
    w.hover(w.at(250, 240));
    EXPECT_EQ(canvas->cursor().shape(), Qt::SizeAllCursor);
    w.hover(w.at(400, 400));
    EXPECT_EQ(canvas->cursor().shape(), Qt::ArrowCursor);

    // A locked box shows the lock inside and never starts a resize, even from a handle
    // the pointer was over before the box was locked.
    w.hover(w.at(295, 240));
    box->locked = true;
    w.press(w.at(295, 240));
    w.move(w.at(340, 240));
    w.release(w.at(340, 240));
    EXPECT_EQ(rectOf(box), QRect(200, 200, 100, 80));
    EXPECT_EQ(w.child.selectedItem(), box);
    w.hover(w.at(250, 240));
    EXPECT_EQ(canvas->cursor().shape(), Qt::BitmapCursor);
    dragPage(w, {295, 240}, {340, 240});
    EXPECT_EQ(rectOf(box), QRect(200, 200, 100, 80));
}

TEST(Handles, APictureKeepsItsPlaceOnThePageAndATableIsLaidOutAgain)
{
    CanvasWindow w;
    auto* pic = static_cast<PictureBox*>(w.box(kPictureBox, 200, 200, 100, 80));
    w.child.selectObject(pic);
    dragPage(w, {200, 200}, {230, 215});
    EXPECT_EQ(rectOf(pic), QRect(230, 215, 70, 65));
    EXPECT_EQ(QPoint(pic->offsetX, pic->offsetY), QPoint(-30, -15));

    TableBox* table = twoCellTable(w, {100, 400, 200, 50});
    w.child.selectObject(table);
    dragPage(w, {300, 425}, {400, 425});
    EXPECT_EQ(table->bBoxW, 300);
    EXPECT_EQ(table->cells[1].bBoxL, 150);
    EXPECT_EQ(table->cells[1].bBoxW, 150);

    // Resizing one cell: afterwards every cell has the grid's size again.
    w.child.selection().setCurrentCell(&table->cells[0]);
    dragPage(w, {250, 425}, {200, 425});
    EXPECT_EQ(table->cells[0].bBoxW, 150);
    EXPECT_EQ(table->cells[1].bBoxW, 150);
}

TEST(GuideSnap, ABoxDroppedWithinTenPixelsOfAGuideLandsOnIt)
{
    struct Case {
        const char* name;
        bool vertical;
        int guide;   // the guide's left or top
        int dropAt;  // where the dragged edge would land
        int lands;
    } cases[] = {
        {"8 right of a vertical guide", true, 300, 308, 300},
        {"12 right of a vertical guide", true, 300, 312, 312},
        {"8 left of a vertical guide", true, 300, 292, 300},
        {"7 above a horizontal guide", false, 400, 393, 400},
        {"12 above a horizontal guide", false, 400, 388, 388},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CanvasWindow w;
        if (c.vertical)
            w.child.addGuide(c.guide, 0);
        else
            w.child.addGuide(0, c.guide);
        PageObjectBase* box = w.box(kGraphicTextBox, 200, 200, 50, 40);
        // Grabbed 10 pixels inside its corner and dragged in small steps over the guide.
        const QPoint grab(215, 215);
        const QPoint shift = c.vertical ? QPoint(c.dropAt - 200, 0) : QPoint(0, c.dropAt - 200);
        dragPage(w, grab, grab + shift, 40);
        EXPECT_EQ(c.vertical ? box->bBoxL : box->bBoxT, c.lands);
        EXPECT_EQ(c.vertical ? box->bBoxT : box->bBoxL, 200);
    }
}

TEST(GuideSnap, AnchorsOfAnEarlierDragOrNoneAtAllPullNothing)
{
    CanvasWindow w;
    w.child.addGuide(300, 0);
    PageObjectBase* first = w.box(kGraphicTextBox, 200, 200, 50, 40);
    PageObjectBase* second = w.box(kGraphicTextBox, 500, 100, 100, 40);
    dragPage(w, {210, 210}, {316, 210});
    ASSERT_EQ(first->bBoxL, 300); // the anchor was 310
    // Released 5 pixels from the old anchor, far from any guide.
    dragPage(w, {580, 115}, {315, 115});
    EXPECT_EQ(second->bBoxL, 235);
    // Released near x 0 of the page bitmap without any snap.
    dragPage(w, {245, 115}, {6, 115});
    EXPECT_EQ(second->bBoxL, -4);
}

TEST(ShiftClick, ShiftOrCtrlAddsABoxAndTakesAMemberOutAgain)
{
    for (Qt::KeyboardModifier adding : {Qt::ShiftModifier, Qt::ControlModifier}) {
        SCOPED_TRACE(adding == Qt::ShiftModifier ? "Shift" : "Ctrl");
        CanvasWindow w;
        PageObjectBase* a = w.box(kGraphicTextBox, 100, 100, 60, 40);
        PageObjectBase* b = w.box(kGraphicTextBox, 200, 100, 60, 40);
        PageObjectBase* c = w.box(kGraphicTextBox, 300, 100, 60, 40);
        Selection& sel = w.child.selection();
        auto click = [&](int x, Qt::KeyboardModifiers m) {
            w.hover(w.at(x, 120), m);
            w.press(w.at(x, 120), m);
            w.release(w.at(x, 120), m);
        };
        // The box selected first is the first member, as a band over the three would make.
        click(130, Qt::NoModifier);
        click(230, adding);
        click(330, adding);
        EXPECT_EQ(sel.multiSelection(), (std::vector<PageObjectBase*>{a, b, c}));
        EXPECT_EQ(sel.selectedItem(), c);
        click(230, adding); // b goes; c stays selected
        EXPECT_EQ(sel.multiSelection(), (std::vector<PageObjectBase*>{a, c}));
        EXPECT_EQ(sel.selectedItem(), c);
        click(230, adding); // and comes back
        click(330, adding); // the selected box goes; the last member is selected
        EXPECT_EQ(sel.multiSelection(), (std::vector<PageObjectBase*>{a, b}));
        EXPECT_EQ(sel.selectedItem(), b);
        click(130, adding); // one box left is selected alone
        EXPECT_TRUE(sel.multiSelection().empty());
        EXPECT_EQ(sel.selectedItem(), b);
        click(230, adding); // the box selected alone goes: nothing is selected
        EXPECT_EQ(sel.selectedItem(), nullptr);
        // A plain click on a box outside the selection selects it alone; a drag of it moves it alone.
        click(130, Qt::NoModifier);
        click(230, adding);
        dragPage(w, {330, 120}, {340, 130});
        EXPECT_TRUE(sel.multiSelection().empty());
        EXPECT_EQ(rectOf(c), QRect(310, 110, 60, 40));
        EXPECT_EQ(rectOf(a), QRect(100, 100, 60, 40));
        EXPECT_EQ(rectOf(b), QRect(200, 100, 60, 40));
    }
}

TEST(LinkedCopy, MovingItDetachesItAndAClickDoesNot)
{
    CanvasWindow w;
    PageHeaderList* page = w.child.currentPage;
    PageHeaderList* master = addPage(w.child.doc, true, w.prefs);
    PageObjectBase* item = createObjectFromDrag(w.child.doc, *master, kGraphicTextBox, 150, 150, 250, 200, 1.0, w.prefs);
    UniqueIds ids(w.child.doc);
    PageObjectBase* copy = copyObjectOntoPage(*item, *master, *page, ids);
    ASSERT_EQ(copy->masterObject, item);
    w.child.showPageAt(w.child.doc.pages.indexOf(page));
    w.child.setModified(false);
    dragPage(w, {170, 170}, {170, 170});
    EXPECT_EQ(w.child.selectedItem(), copy);
    EXPECT_TRUE(copy->useMasterSettings);
    EXPECT_FALSE(w.child.modified());
    dragPage(w, {170, 170}, {190, 175});
    EXPECT_EQ(copy->bBoxL, 170);
    EXPECT_FALSE(copy->useMasterSettings);
    EXPECT_EQ(copy->masterObject, item);
}

TEST(EditTool, DraggingInsideAPictureBoxPlacesThePictureNotTheBox)
{
    test::TempDir dir;
    CanvasWindow w;
    PictureBox* pic = pictureBox(w, storePicture(w, dir), {200, 200, 100, 80});
    w.child.setTool(ToolKind::Edit);
    w.hover(w.at(250, 240));
    w.press(w.at(250, 240));
    EXPECT_EQ(w.child.selectedItem(), pic);
    EXPECT_EQ(w.child.canvas->cursor().shape(), Qt::BitmapCursor); // the hand
    const QImage before = w.child.pageBitmap.copy();
    QPoint previewed;
    QObject::connect(&w.child.selection(), &Selection::offsetPreview, [&](const QPoint& p) { previewed = p; });
    w.move(w.at(265, 245));
    // The preview shows on the canvas only; the page bitmap waits for the release.
    EXPECT_EQ(w.child.canvas->overlayRect(), w.child.pageToBand(QRect(200, 200, 100, 80)));
    EXPECT_EQ(previewed, QPoint(15, 5));
    EXPECT_EQ(w.child.pageBitmap, before);
    w.release(w.at(265, 245));
    EXPECT_TRUE(w.child.canvas->overlayRect().isNull());
    EXPECT_EQ(QPoint(pic->offsetX, pic->offsetY), QPoint(15, 5));
    EXPECT_EQ(rectOf(pic), QRect(200, 200, 100, 80));
    // The picture is drawn at its new place: red from (215, 205), white before.
    EXPECT_EQ(w.child.pageBitmap.pixelColor(216, 206), QColor(Qt::red));
    EXPECT_EQ(w.child.pageBitmap.pixelColor(212, 206), QColor(Qt::white));
    // Undo puts the picture back where it was.
    w.child.edits().undo();
    EXPECT_EQ(QPoint(pic->offsetX, pic->offsetY), QPoint(0, 0));

    // The arrows move the picture inside the box, Delete takes it out.
    w.child.prefs.nudge = 5;
    w.key(Qt::Key_Right);
    w.key(Qt::Key_Down);
    EXPECT_EQ(QPoint(pic->offsetX, pic->offsetY), QPoint(5, 5));
    EXPECT_EQ(rectOf(pic), QRect(200, 200, 100, 80));
    w.key(Qt::Key_Delete);
    EXPECT_TRUE(pic->file.empty());
    EXPECT_EQ(pic->pictureID, -1);
    EXPECT_EQ(w.child.currentPage->objects.count(), 1);
}

TEST(EditTool, ACellPictureIsPlacedOnlyInPictureMode)
{
    test::TempDir dir;
    CanvasWindow w;
    const std::int32_t id = storePicture(w, dir);
    TableBox* table = twoCellTable(w, {100, 100, 200, 100});
    PictureBox& cellPicture = table->cells[1].picture;
    cellPicture.file = "/pictures/red.png";
    cellPicture.pictureID = id;
    w.child.selectObject(table);
    w.child.selection().setCurrentCell(&table->cells[1]);
    w.child.setTool(ToolKind::Edit);
    for (EditContent mode : {EditContent::Text, EditContent::Picture}) {
        setEditContentMode(mode);
        w.child.selection().setCurrentCell(&table->cells[1]);
        w.hover(w.at(250, 150));
        w.press(w.at(250, 150));
        w.child.selection().setCurrentCell(&table->cells[1]); // the cell click of the editors
        w.move(w.at(262, 157));
        w.release(w.at(262, 157));
    }
    setEditContentMode(EditContent::Picture);
    EXPECT_EQ(QPoint(cellPicture.offsetX, cellPicture.offsetY), QPoint(12, 7));
    EXPECT_EQ(rectOf(table), QRect(100, 100, 200, 100));
}

TEST(Keys, ArrowsNudgeBySetStepAlsoWhenLockedAndDeleteRemoves)
{
    CanvasWindow w;
    w.child.prefs.nudge = 5;
    PageObjectBase* box = w.box(kGraphicTextBox, 100, 100, 60, 40);
    PageObjectBase* other = w.box(kGraphicTextBox, 300, 100, 60, 40);
    box->locked = true;
    w.child.selection().addToMulti(other);
    w.child.selectObject(box);
    w.key(Qt::Key_Left);
    w.key(Qt::Key_Down);
    EXPECT_EQ(QPoint(box->bBoxL, box->bBoxT), QPoint(95, 105));
    // Only the selected box moves, not the rest of the selection.
    EXPECT_EQ(QPoint(other->bBoxL, other->bBoxT), QPoint(300, 100));
    w.key(Qt::Key_Delete);
    EXPECT_EQ(w.child.currentPage->objects.count(), 1);
    w.child.edits().undo();
    EXPECT_EQ(w.child.currentPage->objects.count(), 2);
    EXPECT_EQ(w.child.currentPage->objects.tail(), box);
    // The box comes back selected, with its handles (drawn inverted over the white page).
    EXPECT_EQ(w.child.selectedItem(), box);
    EXPECT_EQ(w.child.pageBitmap.pixelColor(box->bBoxL + box->bBoxW / 2, box->bBoxT - 2), QColor(Qt::black));
}

TEST(Keys, AFocusedEditorKeepsTheKeysItLetsPass)
{
    CanvasWindow w;
    PageObjectBase* box = w.box(kGraphicTextBox, 100, 100, 60, 40);
    w.child.selectObject(box);
    // An in-place editor over the canvas, its caret at the end of its text.
    auto* editor = new QPlainTextEdit(w.child.scrollArea->viewport());
    editor->setPlainText("abc");
    editor->moveCursor(QTextCursor::End);
    editor->show();
    w.child.activateWindow();
    editor->setFocus();
    QApplication::processEvents();
    ASSERT_EQ(QApplication::focusWidget(), editor);
    for (Qt::Key k : {Qt::Key_Right, Qt::Key_Down, Qt::Key_Delete})
        QTest::keyClick(editor, k);
    EXPECT_EQ(rectOf(box), QRect(100, 100, 60, 40));
    EXPECT_EQ(w.child.currentPage->objects.count(), 1);
    EXPECT_EQ(editor->toPlainText(), "abc");
}

TEST(DrawingTools, EveryToolMakesItsKindSelectedAndHandsOver)
{
    for (const ToolInfo& t : toolTable()) {
        // The text, HTML and table tools open an editor (or ask for the table's size) as
        // they finish: the editors' tests draw with them.
        const bool editorTool = t.tool == ToolKind::TextBox || t.tool == ToolKind::HTMLBox || t.tool == ToolKind::Table;
        if (!isDrawingTool(t.tool) || !t.offered || editorTool)
            continue;
        SCOPED_TRACE(t.name);
        CanvasWindow w;
        w.child.setZoom(2.0);
        PageObjectBase* before = w.box(kGraphicTextBox, 500, 400, 20, 20);
        w.child.selectObject(before);
        ToolKind next = t.tool;
        QObject::connect(&w.child, &DocumentWindow::toolRequested, [&](ToolKind k) { next = k; });
        w.child.setTool(t.tool);
        w.hover(w.at(100, 100));
        w.press(w.at(100, 100));
        // The press let the selection go.
        EXPECT_EQ(w.child.selectedItem(), nullptr);
        w.move(w.at(180, 160));
        w.release(w.at(180, 160));
        ASSERT_EQ(w.child.currentPage->objects.count(), 2);
        PageObjectBase* made = w.child.currentPage->objects.tail();
        EXPECT_EQ(made->objType, t.kind);
        EXPECT_EQ(rectOf(made), QRect(100, 100, 80, 60));
        EXPECT_EQ(w.child.selectedItem(), made);
        EXPECT_EQ(next, toolAfterDrawing(t.tool, w.child.prefs));
        if (auto* check = as<FormCheckBox>(made))
            EXPECT_EQ(check->checkKind, t.radio ? kRadioButton : kCheckBox);
    }
}

TEST(Lines, AThinLineIsPickedNearItsStrokeAtAnyZoomAndLengthensByItsTwoEnds)
{
    for (double zoom : {0.5, 1.0, 2.0, 4.0}) {
        SCOPED_TRACE(testing::Message() << "zoom " << zoom);
        CanvasWindow w;
        w.child.setZoom(zoom);
        auto* line = static_cast<LineBox*>(w.box(kLineBox, 100, 200, 200, 1));
        line->bBoxH = 1;
        line->lineType = kLineHorizontal;
        w.child.redrawAll();
        const QPoint stroke = w.at(200, 200);
        auto clickAt = [&](QPoint canvas) {
            w.hover(canvas);
            w.press(canvas);
            w.release(canvas);
        };
        // 8 screen pixels away picks nothing; 3 above or below picks the line.
        clickAt(stroke - QPoint(0, 8));
        EXPECT_EQ(w.child.selectedItem(), nullptr);
        clickAt(stroke + QPoint(0, int(std::ceil(zoom)) + 7));
        EXPECT_EQ(w.child.selectedItem(), nullptr);
        clickAt(stroke - QPoint(0, 3));
        EXPECT_EQ(w.child.selectedItem(), line);
        w.child.selectObject(nullptr);
        clickAt(stroke + QPoint(0, int(std::ceil(zoom)) - 1 + 3));
        EXPECT_EQ(w.child.selectedItem(), line);

        // Its marks are a handle at each end, none in the middle.
        auto marked = [&](int x, int y) { return w.child.pageBitmap.pixelColor(x, y) != QColor(Qt::white); };
        EXPECT_TRUE(marked(99, 198));
        EXPECT_TRUE(marked(301, 198));
        EXPECT_FALSE(marked(200, 198));
        // The middle moves the line; an end lengthens it and keeps its width.
        w.hover(w.at(200, 200));
        EXPECT_EQ(w.child.pointer.hover, Handle::None);
        dragPage(w, {300, 200}, {350, 230});
        EXPECT_EQ(rectOf(line), QRect(100, 200, 250, 1));
        dragPage(w, {100, 200}, {60, 190});
        EXPECT_EQ(rectOf(line), QRect(60, 200, 290, 1));
        dragPage(w, {200, 200}, {210, 220});
        EXPECT_EQ(rectOf(line), QRect(70, 220, 290, 1));
    }
}

TEST(Lines, AVerticalLineLengthensByItsTopAndBottom)
{
    CanvasWindow w;
    auto* line = static_cast<LineBox*>(w.box(kLineBox, 200, 100, 1, 200));
    line->bBoxW = 1;
    line->bBoxH = 200;
    line->lineType = kLineVertical;
    w.child.redrawAll();
    w.click(201, 200); // one pixel beside the stroke
    ASSERT_EQ(w.child.selectedItem(), line);
    dragPage(w, {200, 300}, {230, 340});
    EXPECT_EQ(rectOf(line), QRect(200, 100, 1, 240));
    dragPage(w, {200, 100}, {190, 80});
    EXPECT_EQ(rectOf(line), QRect(200, 80, 1, 260));
}
