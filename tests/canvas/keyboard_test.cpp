// The canvas worked from the keyboard alone: Tab and Shift+Tab select the boxes in
// stacking order, the arrows move and Alt+arrows resize the selection as undoable edits,
// Enter opens the box's in-place editor and Escape leaves it, and the focused canvas shows
// its focus frame.
#include "builder/drawing/Drawers.h"
#include "canvas/EditorHost.h"
#include "canvas/HtmlEditor.h"
#include "canvas/TextEditor.h"
#include "canvas_window.h"
#include "model/PageObjects.h"
#include "model/Pages.h"
#include "model/UniqueIds.h"
#include "typing.h"

#include <QScrollArea>
#include <QTabWidget>
#include <QTest>
#include <QWebEngineView>
#include <gtest/gtest.h>

using namespace brevora;
using namespace brevora::test;

namespace {

// A window whose canvas has the keyboard focus, as after a click or Ctrl+Tab.
struct KeyboardWindow : CanvasWindow {
    explicit KeyboardWindow(int w = 640, int h = 480, QSize window = QSize(900, 700)) : CanvasWindow(w, h, window)
    {
        QApplication::setActiveWindow(&child);
        child.setFocus();
        QApplication::processEvents();
        EXPECT_TRUE(child.canvas->hasFocus());
    }
    // A key typed on whatever has the focus.
    void type(int key, Qt::KeyboardModifiers m = Qt::NoModifier)
    {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key(key), m);
    }
    EditorHost& host = EditorHost::install(child);
};

QRect rectOf(const PageObjectBase* o) { return objectRect(*o); }

} // namespace

TEST(KeyboardBoxes, TabSelectsTheBoxesInStackingOrderWithTheMasterItems)
{
    KeyboardWindow w;
    PageHeaderList* page = w.child.currentPage;
    PageHeaderList* master = addPage(w.child.doc, true, w.prefs);
    PageObjectBase* item = createObjectFromDrag(w.child.doc, *master, kGraphicTextBox, 400, 20, 500, 60, 1.0, w.prefs);
    PageObjectBase* back = w.box(kPictureBox, 100, 100, 60, 40);
    w.child.addGuide(300, 0);
    PageObjectBase* line = w.box(kLineBox, 200, 300, 80, 1);
    UniqueIds ids(w.child.doc);
    PageObjectBase* copy = copyObjectOntoPage(*item, *master, *page, ids);
    PageObjectBase* front = w.box(kFormButton, 500, 400, 60, 20);
    w.child.selectObject(nullptr);
    w.child.setModified(false);
    // The guide is not a box; the master item's copy is one like any other.
    const std::vector<PageObjectBase*> order{back, line, copy, front};
    for (PageObjectBase* expected : order) {
        w.type(Qt::Key_Tab);
        EXPECT_EQ(w.child.selectedItem(), expected);
    }
    w.type(Qt::Key_Tab);
    EXPECT_EQ(w.child.selectedItem(), back); // round again
    w.type(Qt::Key_Tab, Qt::ShiftModifier);
    EXPECT_EQ(w.child.selectedItem(), front);
    w.type(Qt::Key_Tab, Qt::ShiftModifier);
    EXPECT_EQ(w.child.selectedItem(), copy);
    EXPECT_FALSE(w.child.selection().hasMulti()); // Shift+Tab adds nothing
    EXPECT_TRUE(w.child.canvas->hasFocus());

    // A multiple selection is let go; Escape clears the selection.
    w.child.selection().addToMulti(back);
    w.child.selection().addToMulti(line);
    w.type(Qt::Key_Tab);
    EXPECT_EQ(w.child.selectedItem(), front);
    EXPECT_FALSE(w.child.selection().hasMulti());
    w.type(Qt::Key_Escape);
    EXPECT_EQ(w.child.selectedItem(), nullptr);
    // Without a selection Shift+Tab starts at the front.
    w.type(Qt::Key_Tab, Qt::ShiftModifier);
    EXPECT_EQ(w.child.selectedItem(), front);
    EXPECT_FALSE(w.child.modified());
}

TEST(KeyboardBoxes, TabScrollsTheBoxIntoView)
{
    KeyboardWindow w(2000, 2000, QSize(500, 400));
    PageObjectBase* far = w.box(kGraphicTextBox, 1800, 1700, 100, 50);
    w.type(Qt::Key_Tab);
    ASSERT_EQ(w.child.selectedItem(), far);
    const QRect view = w.child.canvas->visibleRegion().boundingRect();
    EXPECT_TRUE(view.contains(w.child.pageToBand(rectOf(far)))) << view.x() << "," << view.y();
}

TEST(KeyboardBoxes, ArrowsMoveAndAltArrowsResizeEachAsOneUndoStep)
{
    KeyboardWindow w;
    w.child.prefs.nudge = 2;
    PictureBox* box = static_cast<PictureBox*>(w.box(kPictureBox, 100, 100, 60, 40));
    w.type(Qt::Key_Tab);
    ASSERT_EQ(w.child.selectedItem(), box);

    w.type(Qt::Key_Right);
    EXPECT_EQ(rectOf(box), QRect(102, 100, 60, 40));
    w.type(Qt::Key_Down, Qt::ShiftModifier); // ten steps
    EXPECT_EQ(rectOf(box), QRect(102, 120, 60, 40));
    EXPECT_TRUE(w.child.modified());
    EXPECT_TRUE(w.child.currentPage->changed);
    w.child.edits().undo();
    EXPECT_EQ(rectOf(box), QRect(102, 100, 60, 40));

    // Alt+arrows move the bottom-right corner; the picture stays where it is.
    w.type(Qt::Key_Right, Qt::AltModifier);
    w.type(Qt::Key_Up, Qt::AltModifier | Qt::ShiftModifier);
    EXPECT_EQ(rectOf(box), QRect(102, 100, 62, 20));
    EXPECT_EQ(QPoint(box->offsetX, box->offsetY), QPoint(0, 0));
    w.child.edits().undo();
    EXPECT_EQ(rectOf(box), QRect(102, 100, 62, 40));
    // A size that would come to nothing is refused.
    w.type(Qt::Key_Up, Qt::AltModifier | Qt::ShiftModifier);
    w.type(Qt::Key_Up, Qt::AltModifier | Qt::ShiftModifier);
    EXPECT_EQ(rectOf(box), QRect(102, 100, 62, 20));
    // A locked box moves by the arrows but keeps its size.
    box->locked = true;
    w.type(Qt::Key_Left, Qt::AltModifier);
    w.type(Qt::Key_Left);
    EXPECT_EQ(rectOf(box), QRect(100, 100, 62, 20));
}

TEST(KeyboardBoxes, AltArrowsResizeATableAndLayItOutAgain)
{
    KeyboardWindow w;
    TableBox* table = w.table(100, 100, 200, 50, 1, 2);
    w.child.prefs.nudge = 10;
    w.type(Qt::Key_Tab);
    w.type(Qt::Key_Right, Qt::AltModifier | Qt::ShiftModifier);
    EXPECT_EQ(table->bBoxW, 300);
    EXPECT_EQ(table->cells[1].bBoxL, 150);
    EXPECT_EQ(table->cells[1].bBoxW, 150);
}

TEST(KeyboardBoxes, EnterOpensTheEditorTypingReachesTheBoxAndEscapeLeavesIt)
{
    KeyboardWindow w;
    auto* text = static_cast<GraphicTextBox*>(w.box(kGraphicTextBox, 100, 100, 200, 60));
    text->text = "Harbour";
    PageObjectBase* picture = w.box(kPictureBox, 400, 100, 60, 40);
    w.type(Qt::Key_Tab);
    ASSERT_EQ(w.child.selectedItem(), text);
    w.type(Qt::Key_Return);
    ASSERT_TRUE(w.host.textEditing());
    TextEditor& ed = w.host.textEditor();
    EXPECT_TRUE(ed.hasFocus());
    ed.moveCursor(QTextCursor::End);
    w.type(Qt::Key_Space);
    typeText(&ed, "Bakery");
    // Arrows and Tab stay in the editor.
    w.type(Qt::Key_Left);
    w.type(Qt::Key_Tab);
    EXPECT_EQ(rectOf(text), QRect(100, 100, 200, 60));
    w.type(Qt::Key_Escape);
    EXPECT_FALSE(w.host.textEditing());
    EXPECT_EQ(text->text, "Harbour Baker\ty");
    EXPECT_EQ(w.child.selectedItem(), text);
    EXPECT_TRUE(w.child.canvas->hasFocus());
    EXPECT_TRUE(w.child.modified());

    // Enter on a picture box opens nothing.
    w.type(Qt::Key_Tab);
    ASSERT_EQ(w.child.selectedItem(), picture);
    w.type(Qt::Key_Return);
    EXPECT_FALSE(w.host.textEditing());
    EXPECT_FALSE(w.host.htmlEditing());
    EXPECT_TRUE(w.child.canvas->hasFocus());
}

TEST(KeyboardBoxes, EnterOpensATablesFirstCell)
{
    KeyboardWindow w;
    TableBox* table = w.table(100, 100, 200, 100, 1, 2);
    w.type(Qt::Key_Tab);
    w.type(Qt::Key_Enter, Qt::KeypadModifier);
    ASSERT_TRUE(w.host.textEditing());
    EXPECT_EQ(w.child.selection().currentCell(), &table->cells[0]);
    typeText(&w.host.textEditor(), "Open");
    w.type(Qt::Key_Escape);
    EXPECT_EQ(table->cells[0].text.text, "Open");
    EXPECT_EQ(w.child.selectedItem(), table);
}

TEST(KeyboardBoxes, EnterOpensTheHtmlEditorAndEscapeStoresItsText)
{
    KeyboardWindow w;
    auto* html = static_cast<HtmlTextBox*>(w.box(kHtmlTextBox, 40, 50, 300, 120));
    html->html = "<html><head></head><body style=\"margin:0px;\"><p>Hello</p></body></html>";
    w.type(Qt::Key_Tab);
    w.type(Qt::Key_Return);
    ASSERT_TRUE(w.host.htmlEditing());
    HtmlEditor& ed = w.host.htmlEditor();
    typeText(ed.view(), " there");
    auto source = [&] { return ed.source().value_or(HtmlEditor::Source{}).html; };
    ASSERT_TRUE(waitUntil([&] { return source().contains("Hello there"); })) << source().toStdString();
    ASSERT_TRUE(ed.view()->isAncestorOf(QApplication::focusWidget()));
    w.type(Qt::Key_Escape);
    EXPECT_FALSE(w.host.htmlEditing());
    EXPECT_NE(html->html.find("Hello there"), std::string::npos) << html->html;
    EXPECT_EQ(w.child.selectedItem(), html);
}

TEST(KeyboardBoxes, TheFocusedCanvasShowsItsFrame)
{
    KeyboardWindow w;
    w.box(kFormButton, 300, 300, 60, 20);
    const QRect view = w.child.canvas->visibleRegion().boundingRect();
    const QColor highlight = w.child.canvas->palette().color(QPalette::Highlight);
    auto frameShows = [&] {
        const QImage shot = w.child.canvas->grab().toImage();
        return shot.pixelColor(view.left() + 20, view.top()) == highlight
               && shot.pixelColor(view.left(), view.top() + 20) == highlight;
    };
    EXPECT_TRUE(frameShows());
    // The selected box gets a dotted outline of the same colour just outside it.
    w.type(Qt::Key_Tab);
    const QRect box = w.child.pageToBand(QRect(300, 300, 60, 20)).adjusted(-3, -3, 2, 2);
    const QImage shot = w.child.canvas->grab().toImage();
    int dashed = 0;
    for (int x = box.left(); x <= box.right(); ++x)
        dashed += shot.pixelColor(x, box.top()) == highlight;
    EXPECT_GT(dashed, box.width() / 3);
    EXPECT_LT(dashed, box.width());
    w.child.tabs->setFocus();
    QApplication::processEvents();
    EXPECT_FALSE(frameShows());
}
