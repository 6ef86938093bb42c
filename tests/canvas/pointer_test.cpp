// The canvas pointer: selecting and moving boxes, drawing new ones, deleting, Alt-panning.
#include "canvas_window.h"
#include "model/PageObjects.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <gtest/gtest.h>

using namespace brevora;

namespace {

// A large page, so that the window scrolls.
struct Canvas : test::CanvasWindow {
    // The 1600 x 1200 page in a 700 x 500 window leaves both scroll bars room to move, which the
    // Alt-pan test relies on.
    Canvas() : test::CanvasWindow(1600, 1200, QSize(700, 500)) {}
};

} // namespace

TEST(CanvasPointer, ClickSelectsTheFrontBoxAndDragMovesIt)
{
    Canvas c;
    PageObjectBase* back = createObjectFromDrag(c.child.doc, *c.child.currentPage, kGraphicTextBox, 200, 200, 300, 300, 1.0, c.prefs);
    PageObjectBase* front = createObjectFromDrag(c.child.doc, *c.child.currentPage, kPictureBox, 250, 250, 350, 350, 1.0, c.prefs);
    c.child.redrawAll();
    // The point (260, 260) lies inside both boxes; the picture box was created later, so it is
    // stacked in front and the press picks it.
    c.press(QPoint(260, 260));
    EXPECT_EQ(c.child.selectedItem(), front);
    c.move(QPoint(300, 280));
    c.release(QPoint(300, 280));
    // The drag from (260, 260) to (300, 280) shifts the box by (40, 20), so 250 + 40 = 290 and 250
    // + 20 = 270, while the box behind stays at 200.
    EXPECT_EQ(front->bBoxL, 290);
    EXPECT_EQ(front->bBoxT, 270);
    EXPECT_EQ(back->bBoxL, 200);
    EXPECT_TRUE(c.child.modified());
    // A click on empty canvas clears the selection.
    c.press(QPoint(50, 50));
    c.release(QPoint(50, 50));
    EXPECT_EQ(c.child.selectedItem(), nullptr);
}

TEST(CanvasPointer, LockedBoxesStayPut)
{
    Canvas c;
    PageObjectBase* box = createObjectFromDrag(c.child.doc, *c.child.currentPage, kGraphicTextBox, 200, 200, 300, 300, 1.0, c.prefs);
    box->locked = true;
    // The press still selects the locked box, but the drag after it must leave the box where it
    // was.
    c.press(QPoint(220, 220));
    c.move(QPoint(320, 320));
    c.release(QPoint(320, 320));
    EXPECT_EQ(c.child.selectedItem(), box);
    EXPECT_EQ(box->bBoxL, 200);
}

TEST(CanvasPointer, DrawingToolMakesTheBoxAndAsksForTheNextTool)
{
    Canvas c;
    c.child.setZoom(2.0);
    c.child.setTool(ToolKind::Button);
    // The tool starts as Button so that Move can only come from the toolRequested signal.
    ToolKind next = ToolKind::Button;
    QObject::connect(&c.child, &DocumentWindow::toolRequested, [&](ToolKind t) { next = t; });
    c.press(QPoint(400, 300));
    c.move(QPoint(600, 360));
    c.release(QPoint(600, 360));
    ASSERT_EQ(c.child.currentPage->objects.count(), 1);
    PageObjectBase* b = c.child.currentPage->objects.tail();
    EXPECT_EQ(b->objType, kFormButton);
    // At zoom 2 each canvas point halves to a page point: (400, 300) to (600, 360) becomes (200,
    // 150) to (300, 180), giving a 100 x 30 button.
    EXPECT_EQ(b->bBoxL, 200);
    EXPECT_EQ(b->bBoxT, 150);
    EXPECT_EQ(b->bBoxW, 100);
    EXPECT_EQ(b->bBoxH, 30);
    EXPECT_EQ(c.child.selectedItem(), b);
    EXPECT_EQ(next, ToolKind::Move);
    // A click without a drag makes nothing.
    c.child.setTool(ToolKind::TextBox);
    c.press(QPoint(100, 100));
    c.release(QPoint(100, 100));
    EXPECT_EQ(c.child.currentPage->objects.count(), 1);
}

TEST(CanvasPointer, DeleteKeyRemovesTheSelectedBox)
{
    Canvas c;
    PageObjectBase* box = createObjectFromDrag(c.child.doc, *c.child.currentPage, kLineBox, 200, 200, 300, 210, 1.0, c.prefs);
    c.child.selectObject(box);
    // The key event goes to the document window itself rather than to the canvas.
    QKeyEvent del(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier);
    QApplication::sendEvent(&c.child, &del);
    EXPECT_EQ(c.child.currentPage->objects.count(), 0);
    EXPECT_EQ(c.child.selectedItem(), nullptr);
}

TEST(CanvasPointer, AltDragPansTheView)
{
    Canvas c;
    QScrollBar* h = c.child.scrollArea->horizontalScrollBar();
    QScrollBar* v = c.child.scrollArea->verticalScrollBar();
    // The range must go past 200, or the scroll bar would clamp the value set next and the numbers
    // below would not hold.
    ASSERT_GT(h->maximum(), 200);
    h->setValue(200);
    v->setValue(200);
    PageObjectBase* box = createObjectFromDrag(c.child.doc, *c.child.currentPage, kGraphicTextBox, 300, 300, 400, 400, 1.0, c.prefs);
    // The press falls inside the box, but with Alt held it starts a pan instead of selecting.
    c.press(QPoint(320, 320), Qt::AltModifier);
    EXPECT_TRUE(c.child.panning());
    EXPECT_EQ(c.child.selectedItem(), nullptr); // no tool acts
    // The pointer goes 20 left and 10 up, so the bars rise from 200 to 220 and 210.
    c.move(QPoint(300, 310), Qt::AltModifier);
    // Each scroll bar moves by the pointer's page distance from the grab point.
    EXPECT_EQ(h->value(), 220);
    EXPECT_EQ(v->value(), 210);
    c.release(QPoint(300, 310));
    EXPECT_FALSE(c.child.panning());
    // Panning scrolls only the view and leaves the box under the grab point where it was.
    EXPECT_EQ(box->bBoxL, 300);
}
