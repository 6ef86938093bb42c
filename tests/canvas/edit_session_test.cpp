// Every change through the window's edit session: the marks, the repainted area, the
// detaching of edited master copies, the selection that holds each box once, the undo
// record, and the pending edits of open editors.
#include "canvas_window.h"
#include "builder/drawing/Drawers.h"
#include "model/PageObjects.h"

#include <QTabWidget>
#include <gtest/gtest.h>

using namespace brevora;
using test::CanvasWindow;

namespace {

// Records what the window's edits report.
struct Edits {
    // Each EditSummary the window emits is appended in order, so all.back() is the latest edit;
    // only edits made after construction are seen.
    explicit Edits(DocumentWindow& child)
    {
        QObject::connect(&child, &DocumentWindow::documentEdited, [this](const EditSummary& s) { all.push_back(s); });
    }
    std::vector<EditSummary> all;
};

// Resets the changed flag and dirty count of every page and the document's modified flag, so a
// test sees only the marks its own edit sets.
void clearMarks(DocumentWindow& child)
{
    for (PageHeaderList* p : child.doc.pages) {
        p->changed = false;
        p->dirty = 0;
    }
    child.setModified(false);
}

// Widens a rectangle by 4 pixels on each side: QRect(140, 140, 60, 40) becomes (136, 136, 68, 48).
QRect grown(const QRect& r) { return r.adjusted(-4, -4, 4, 4); }

} // namespace

TEST(EditSession, EveryEditMarksItsPageAndDocumentAndRepaintsOldAndNewAreas)
{
    struct Case {
        const char* name;
        // The returned rectangle is only checked when wholePage is false; whole-page cases return
        // an empty QRect.
        std::function<QRect(CanvasWindow&, PageObjectBase*)> edit; // returns the area expected
        // When true, the reported area must equal the whole page bitmap rather than contain a part
        // of it.
        bool wholePage;
    };
    const Case cases[] = {
        {"drag",
         [](CanvasWindow& w, PageObjectBase* b) {
             const QRect before = objectRect(*b);
             w.drag(w.at(150, 150), w.at(190, 170));
             // The repaint must cover the box's grown rectangle both where it was and where it
             // ended up.
             return grown(before) | grown(objectRect(*b));
         },
         false},
        {"nudge",
         [](CanvasWindow& w, PageObjectBase* b) {
             w.child.selectObject(b);
             const QRect before = objectRect(*b);
             w.key(Qt::Key_Right);
             // One Right key press moves the box one page unit right.
             EXPECT_EQ(b->bBoxL, before.left() + 1);
             return grown(before) | grown(objectRect(*b));
         },
         false},
        {"draw",
         [](CanvasWindow& w, PageObjectBase*) {
             w.child.setTool(ToolKind::Line);
             w.drag(w.at(300, 300), w.at(400, 350));
             // The newly drawn line is the last object on the page.
             return grown(objectRect(*w.child.currentPage->objects.tail()));
         },
         false},
        {"add guide", [](CanvasWindow& w, PageObjectBase*) { w.child.addGuide(30, 0); return QRect(); }, true},
        {"delete",
         [](CanvasWindow& w, PageObjectBase* b) {
             w.child.selectObject(b);
             w.key(Qt::Key_Delete);
             return QRect();
         },
         true},
        {"page size", [](CanvasWindow& w, PageObjectBase*) { w.child.setPageSize(700, 500); return QRect(); }, true},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        CanvasWindow w;
        // Every case runs at zoom 1.5, so the reported area is tested when page and window scales
        // differ.
        w.child.setZoom(1.5);
        PageObjectBase* b = w.box(kGraphicTextBox, 140, 140, 60, 40);
        // Marks are cleared before the recorder is attached, so creating the box neither counts as
        // a change nor shows up in seen.
        clearMarks(w.child);
        Edits seen(w.child);
        const QRect expected = k.edit(w, b);
        EXPECT_TRUE(w.child.currentPage->changed);
        // Exactly 1, not just non-zero.
        EXPECT_EQ(w.child.currentPage->dirty, 1);
        EXPECT_TRUE(w.child.modified());
        ASSERT_FALSE(seen.all.empty());
        const QRect area = seen.all.back().area;
        if (k.wholePage) {
            EXPECT_EQ(area, w.child.pageBitmap.rect());
        } else {
            EXPECT_TRUE(area.contains(expected)) << "repainted " << area.x() << "," << area.y() << " "
                                                 << area.width() << "x" << area.height();
            // Not the whole page: only what changed.
            EXPECT_LE(area.width() * area.height(), 4 * expected.width() * expected.height());
        }
    }
}

TEST(EditSession, AClickWithoutAMoveMarksNothing)
{
    CanvasWindow w;
    PageObjectBase* b = w.box(kPictureBox, 100, 100, 80, 80);
    clearMarks(w.child);
    Edits seen(w.child);
    // Press, move and release at one point select the box without moving it, so no edit is
    // reported.
    w.press(w.at(120, 120));
    w.move(w.at(120, 120));
    w.release(w.at(120, 120));
    EXPECT_EQ(w.child.selectedItem(), b);
    EXPECT_FALSE(w.child.currentPage->changed);
    EXPECT_FALSE(w.child.modified());
    EXPECT_TRUE(seen.all.empty());
    // The release still took an undo step of the box as it is.
    EXPECT_TRUE(w.child.undoRecord().available());
}

TEST(EditSession, BandAndShiftClickHoldEachBoxOnceAndADragMovesEachOnce)
{
    CanvasWindow w;
    w.child.setZoom(2.0);
    PageObjectBase* t1 = w.box(kGraphicTextBox, 120, 120, 40, 40);
    PageObjectBase* t2 = w.box(kGraphicTextBox, 200, 120, 40, 40);
    PageObjectBase* t3 = w.box(kLineBox, 300, 300, 40, 1);
    // The band at zoom 2 takes the boxes whose top-left corners lie in its page area.
    w.drag(w.at(110, 110), w.at(250, 170));
    Selection& sel = w.child.selection();
    EXPECT_EQ(sel.selectedItem(), t1);
    // Members are listed in the order they were added.
    EXPECT_EQ(sel.multiSelection(), (std::vector<PageObjectBase*>{t1, t2}));
    // Shift-clicking t3 adds it once; Shift-clicking a member takes it out and a second
    // time puts it back, once.
    auto shiftClick = [&](QPoint p) {
        w.press(p, Qt::ShiftModifier);
        w.release(p, Qt::ShiftModifier);
    };
    shiftClick(w.at(310, 300));
    EXPECT_EQ(sel.multiSelection(), (std::vector<PageObjectBase*>{t1, t2, t3}));
    shiftClick(w.at(125, 125));
    EXPECT_EQ(sel.multiSelection(), (std::vector<PageObjectBase*>{t2, t3}));
    shiftClick(w.at(125, 125));
    // A member put back is appended at the end, not restored to its old place.
    EXPECT_EQ(sel.multiSelection(), (std::vector<PageObjectBase*>{t2, t3, t1}));
    // A drag of one member moves every member by the same distance, once.
    w.drag(w.at(210, 130), w.at(230, 160));
    EXPECT_EQ(t1->bBoxL, 140);
    EXPECT_EQ(t1->bBoxT, 150);
    EXPECT_EQ(t2->bBoxL, 220);
    EXPECT_EQ(t2->bBoxT, 150);
    EXPECT_EQ(t3->bBoxL, 320);
    EXPECT_EQ(t3->bBoxT, 330);
    // A locked member stays put.
    t1->locked = true;
    // A 10-pixel drag: t2 goes from 220 to 230 while locked t1 stays at 140.
    w.drag(w.at(225, 155), w.at(235, 155));
    EXPECT_EQ(t1->bBoxL, 140);
    EXPECT_EQ(t2->bBoxL, 230);
}

TEST(EditSession, ALinkedCopyEditedOnItsPageKeepsTheEditWhenTheMasterPageIsLeft)
{
    CanvasWindow w;
    PageHeaderList* page = w.child.currentPage;
    PageHeaderList* master = addPage(w.child.doc, true, w.prefs);
    // The master's box spans 150,150 to 250,200; applyMasterPage puts a copy linked to it at the
    // tail of the ordinary page.
    PageObjectBase* item = createObjectFromDrag(w.child.doc, *master, kGraphicTextBox, 150, 150, 250, 200, 1.0, w.prefs);
    applyMasterPage(w.child.doc, *master, *page);
    // Both the pointer and the ID of the master are set on the page.
    page->masterPage = master;
    page->masterPageID = master->pageID;
    w.child.showPage(page->pageNumber);
    PageObjectBase* copy = page->objects.tail();
    ASSERT_EQ(copy->masterObject, item);
    ASSERT_TRUE(copy->useMasterSettings);
    // A click without a move does not detach it.
    w.press(w.at(160, 160));
    w.release(w.at(160, 160));
    EXPECT_TRUE(copy->useMasterSettings);
    // A drag of (100, 40) moves the copy from (150, 150) to (250, 190) and detaches it from the
    // master's settings.
    w.drag(w.at(160, 160), w.at(260, 200));
    EXPECT_EQ(copy->bBoxL, 250);
    EXPECT_FALSE(copy->useMasterSettings);
    // Visiting and leaving the master page copies the master's settings only onto the
    // copies that still follow them.
    w.child.showPage(master->pageNumber);
    w.child.showPage(page->pageNumber);
    EXPECT_EQ(copy->bBoxL, 250);
    EXPECT_EQ(copy->bBoxT, 190);
    // The master's own box is untouched by the edit of its copy.
    EXPECT_EQ(item->bBoxL, 150);
}

TEST(EditSession, UndoPutsBackTheLastReleaseAndADeletion)
{
    CanvasWindow w;
    PageObjectBase* b = w.box(kFormButton, 100, 100, 80, 30);
    // The drag of (50, 20) moves the button from 100 to 150.
    w.drag(w.at(110, 110), w.at(160, 130));
    ASSERT_EQ(b->bBoxL, 150);
    clearMarks(w.child);
    // Undo restores (100, 100) and sets the page and document marks again, even though they were
    // just cleared.
    EXPECT_TRUE(w.child.edits().undo());
    EXPECT_EQ(b->bBoxL, 100);
    EXPECT_EQ(b->bBoxT, 100);
    EXPECT_TRUE(w.child.currentPage->changed);
    EXPECT_TRUE(w.child.modified());
    // A second undo fails: the record holds one step.
    EXPECT_FALSE(w.child.edits().undo());

    w.child.selectObject(b);
    w.key(Qt::Key_Delete);
    EXPECT_EQ(w.child.currentPage->objects.count(), 0);
    // Undoing the deletion puts the same object back as the page's tail, restores the object count
    // and selects it again.
    EXPECT_TRUE(w.child.edits().undo());
    EXPECT_EQ(w.child.currentPage->objects.tail(), b);
    EXPECT_EQ(w.child.currentPage->objectCount, 1);
    EXPECT_EQ(w.child.selectedItem(), b);
}

TEST(EditSession, UndoAfterThePageWentAwayDoesNothing)
{
    CanvasWindow w;
    PageHeaderList* second = addPage(w.child.doc, false, w.prefs);
    w.child.showPage(second->pageNumber);
    PageObjectBase* b = w.box(kGraphicTextBox, 100, 100, 50, 50);
    w.drag(w.at(110, 110), w.at(130, 130));
    ASSERT_TRUE(w.child.undoRecord().available());
    // The window leaves the second page before it is removed, so the current page stays valid.
    w.child.showPageAt(0);
    w.child.doc.pages.remove(second).reset();
    (void)b;
    // The recorded step belongs to a page no longer in the document, so undo returns false and the
    // current page stays empty.
    EXPECT_FALSE(w.child.edits().undo());
    EXPECT_EQ(w.child.currentPage->objects.count(), 0);
}

TEST(EditSession, UndoOfAMovedCopyWhoseMasterWentLeavesNoStaleLink)
{
    CanvasWindow w;
    PageHeaderList* page = w.child.currentPage;
    PageHeaderList* master = addPage(w.child.doc, true, w.prefs);
    createObjectFromDrag(w.child.doc, *master, kGraphicTextBox, 150, 150, 250, 200, 1.0, w.prefs);
    applyMasterPage(w.child.doc, *master, *page);
    w.child.showPage(page->pageNumber);
    PageObjectBase* copy = page->objects.tail();
    // The drag moves the copy 40 pixels right, from 150 to 190; undo must bring it back to 150.
    w.drag(w.at(160, 160), w.at(200, 160));
    // The master page is deleted and its copies kept as ordinary boxes.
    for (PageObjectBase* o : page->objects)
        if (o->masterObject) {
            // Both the pointer and the ID are cleared, so the copy holds no link to the master
            // before the page is removed.
            o->masterObject = nullptr;
            o->masterObjectId = 0;
        }
    w.child.doc.pages.remove(master).reset();
    // Undo restores the position but not the old link: the pointer stays null and the ID stays 0.
    EXPECT_TRUE(w.child.edits().undo());
    EXPECT_EQ(copy->bBoxL, 150);
    EXPECT_EQ(copy->masterObject, nullptr);
    EXPECT_EQ(copy->masterObjectId, 0);
}

TEST(EditSession, PendingEditsAreWrittenBeforeTheSelectionOrPageChangesAndBeforeDeleteAndUndo)
{
    CanvasWindow w;
    PageObjectBase* a = w.box(kGraphicTextBox, 100, 100, 50, 50);
    PageObjectBase* b = w.box(kGraphicTextBox, 300, 100, 50, 50);
    addPage(w.child.doc, false, w.prefs);
    int written = 0;
    QObject owner;
    // The committer runs before each of the following operations, taking written from 1 up to 5.
    w.child.edits().addPendingCommitter(&owner, [&] { ++written; });
    w.child.selectObject(a);
    EXPECT_EQ(written, 1);
    w.child.selectObject(b);
    EXPECT_EQ(written, 2);
    w.child.deleteSelected();
    EXPECT_EQ(written, 3);
    w.child.edits().undo();
    EXPECT_EQ(written, 4);
    // Shows the page added above, the second in the document.
    w.child.showPageAt(1);
    EXPECT_EQ(written, 5);
    // A committer whose owner has gone is dropped.
    {
        QObject gone;
        w.child.edits().addPendingCommitter(&gone, [&] { written += 100; });
    }
    // Only the committer whose owner still exists runs, so written goes from 5 to 6 and not to
    // 106.
    w.child.edits().commitPending();
    EXPECT_EQ(written, 6);
}
