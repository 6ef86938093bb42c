// The graphic text editor over text boxes and table cells: where and how it shows the
// text, and that its text reaches the box it was opened on and no other.
#include "canvas/EditorHost.h"
#include "canvas/TextEditor.h"
#include "canvas_window.h"
#include "model/Pages.h"
#include "model/TableLayout.h"
#include "model/UniqueIds.h"
#include "typing.h"

#include <gtest/gtest.h>

using namespace brevora;
using namespace brevora::test;

namespace {

struct TextWindow : CanvasWindow {
    TextWindow()
    {
        child.setTool(ToolKind::Edit);
        child.setModified(false);
    }
    GraphicTextBox* text(int x, int y, int w, int h, const char* content)
    {
        auto* t = static_cast<GraphicTextBox*>(box(kGraphicTextBox, x, y, w, h));
        t->text = content;
        return t;
    }
    EditorHost& host = EditorHost::install(child);
};

} // namespace

TEST(TextEditor, OpensScaledToTheZoomAndStoresNothingOfIt)
{
    TextWindow w;
    GraphicTextBox* t = w.text(50, 60, 200, 80, "Hello\r\nthere");
    t->fontSize = 12;
    t->textColor = kWhite;
    t->align = kAlignRight;
    w.child.setZoom(2.0);
    w.click(100, 100);
    ASSERT_TRUE(w.host.textEditing());
    TextEditor& ed = w.host.textEditor();
    EXPECT_TRUE(ed.isVisible());
    EXPECT_EQ(ed.font().pointSize(), 24);
    EXPECT_EQ(ed.geometry(), QRect(104, 120, 404, 160)); // (L + 2, T, W + 2, H) x 2
    EXPECT_EQ(ed.palette().color(QPalette::Text), QColor(136, 136, 136)); // white shows grey
    EXPECT_EQ(ed.document()->defaultTextOption().alignment(), Qt::AlignRight);
    EXPECT_EQ(ed.text(), "Hello\nthere");

    // The editor follows the zoom.
    w.child.setZoom(1.0);
    EXPECT_EQ(ed.font().pointSize(), 12);
    EXPECT_EQ(ed.geometry(), QRect(52, 60, 202, 80));
    w.child.setZoom(2.0);

    // Opening and closing without typing changes nothing.
    w.click(600, 400);
    EXPECT_FALSE(w.host.textEditing());
    EXPECT_FALSE(ed.isVisible());
    EXPECT_FALSE(w.child.modified());

    w.click(100, 100);
    ed.moveCursor(QTextCursor::End);
    typeText(&ed, " you\nall");
    w.click(600, 400);
    EXPECT_EQ(t->text, "Hello\r\nthere you\r\nall");
    EXPECT_EQ(t->fontSize, 12);
    EXPECT_EQ(t->textColor, kWhite);
    EXPECT_TRUE(w.child.modified());
    EXPECT_TRUE(w.child.currentPage->changed);
}

TEST(TextEditor, TheTextGoesToTheBoxItWasOpenedOn)
{
    TextWindow w;
    GraphicTextBox* a = w.text(20, 20, 100, 40, "alpha");
    GraphicTextBox* b = w.text(200, 20, 100, 40, "beta");
    // Edit A, then click B: A keeps the edit, B opens unchanged.
    w.click(40, 30);
    w.host.textEditor().moveCursor(QTextCursor::End);
    typeText(&w.host.textEditor(), "1");
    w.click(220, 30);
    EXPECT_EQ(a->text, "alpha1");
    EXPECT_EQ(b->text, "beta");
    ASSERT_TRUE(w.host.textEditing());
    EXPECT_EQ(w.host.target(), b);
    EXPECT_EQ(w.host.textEditor().text(), "beta");

    // Switching page mid-edit stores into B and closes.
    PageHeaderList* first = w.child.currentPage;
    w.host.textEditor().moveCursor(QTextCursor::End);
    typeText(&w.host.textEditor(), "2");
    addPage(w.child.doc, false, w.prefs);
    auto* other = static_cast<GraphicTextBox*>(createObjectFromDrag(w.child.doc, *w.child.doc.pages.tail(), kGraphicTextBox,
                                                              200, 20, 300, 60, 1.0, w.prefs));
    other->text = "gamma";
    w.child.showPageAt(1);
    EXPECT_FALSE(w.host.textEditing());
    EXPECT_EQ(b->text, "beta2");
    EXPECT_EQ(other->text, "gamma");
    EXPECT_TRUE(first->changed);

    // A box deleted while its editor is open takes the edit along, and Undo brings both back.
    w.child.showPageAt(0);
    w.click(40, 30);
    w.host.textEditor().moveCursor(QTextCursor::End);
    typeText(&w.host.textEditor(), "3");
    w.child.deleteSelected();
    EXPECT_FALSE(w.host.textEditing());
    EXPECT_EQ(w.child.currentPage->objects.indexOf(a), -1);
    w.child.edits().undo();
    EXPECT_EQ(a->text, "alpha13");
}

TEST(TextEditor, UndoAndOtherEditsShowInTheOpenEditor)
{
    TextWindow w;
    GraphicTextBox* t = w.text(20, 20, 100, 40, "before");
    w.click(40, 30); // the release records the box for Undo
    w.host.textEditor().selectAll();
    typeText(&w.host.textEditor(), "after");
    w.child.edits().undo();
    EXPECT_EQ(t->text, "before");
    ASSERT_TRUE(w.host.textEditing());
    EXPECT_EQ(w.host.textEditor().text(), "before");
    // A change of the box's size moves the editor with it.
    {
        auto edit = w.child.edits().begin();
        edit.touch(t);
        t->bBoxW = 150;
    }
    EXPECT_EQ(w.host.textEditor().width(), 152);
}

TEST(TextEditor, ANewTextBoxOpensWithOneBlankInThePreferredFont)
{
    TextWindow w;
    w.prefs.defFont = "Courier New";
    w.prefs.defFontSize = 10;
    w.child.prefs = w.prefs;
    w.child.setZoom(2.0);
    w.child.setTool(ToolKind::TextBox);
    w.drag(w.at(30, 40), w.at(130, 90));
    auto* t = as<GraphicTextBox>(w.child.selectedItem());
    ASSERT_NE(t, nullptr);
    ASSERT_TRUE(w.host.textEditing());
    TextEditor& ed = w.host.textEditor();
    EXPECT_EQ(ed.text(), " ");
    EXPECT_EQ(ed.font().family(), "Courier New");
    EXPECT_EQ(ed.font().pointSize(), 20);
    EXPECT_EQ(ed.geometry(), QRect(60, 80, 200, 100));
    EXPECT_EQ(w.child.focusWidget(), &ed);
    typeText(&ed, "Hi");
    w.child.selectObject(nullptr);
    // The box keeps its text as the document file keeps it, without the editor's blank: the
    // canvas shows the same before saving and after reopening.
    EXPECT_EQ(t->text, "Hi");
}

TEST(TextEditor, ACellClickInTextModeEditsTheCellsText)
{
    TextWindow w;
    auto* table = static_cast<TableBox*>(w.box(kTableBox, 100, 100, 200, 100));
    table->rows = 2;
    table->columns = 2;
    table->cells.resize(4);
    UniqueIds ids(w.child.doc);
    layoutCells(*table, 640, 480, ids);
    table->cells[3].text.text = "cell";
    table->cells[3].text.fontSize = 9;
    bool textMode = false;
    w.host.textMode = [&] { return textMode; };

    // Picture mode: the cell becomes current, no editor opens.
    w.click(250, 170);
    EXPECT_EQ(w.child.selection().currentCell(), &table->cells[3]);
    EXPECT_FALSE(w.host.textEditing());

    textMode = true;
    w.click(250, 170);
    ASSERT_TRUE(w.host.textEditing());
    const TableCell& cell = table->cells[3];
    EXPECT_EQ(w.host.textEditor().geometry(),
              QRect(100 + cell.bBoxL, 100 + cell.bBoxT, cell.bBoxW, cell.bBoxH));
    EXPECT_EQ(w.host.textEditor().text(), "cell");
    w.host.textEditor().moveCursor(QTextCursor::End);
    typeText(&w.host.textEditor(), "s");
    // Another cell of the same table: the first keeps its text.
    w.click(150, 120);
    EXPECT_EQ(table->cells[3].text.text, "cells");
    EXPECT_EQ(table->cells[0].text.text, "");
    EXPECT_EQ(w.child.selection().currentCell(), &table->cells[0]);
    EXPECT_TRUE(w.child.modified());
}
