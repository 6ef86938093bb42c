// The document window's view: zoom, the canvas size invariant, rulers, guides, page
// switching and page sizes.
#include "gui_test_env.h"

#include "canvas/DocumentWindow.h"
#include "canvas/PageCanvas.h"
#include "canvas/Rulers.h"
#include "canvas/ViewMath.h"
#include "model/ObjectCreation.h"
#include "model/PageObjects.h"
#include "model/Pages.h"
#include "recording_messenger.h"

#include <QMouseEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabWidget>
#include <gtest/gtest.h>

using namespace brevora;

namespace {

// A document window with one page of the given size, shown.
struct Window {
    // Sets the document's default page size before prepare(), which builds the window from
    // doc.settings and can fail on its own (see the last test). The messenger is attached first so
    // that any refusal is recorded. One ordinary page is then added and shown, and pending events
    // are processed so the viewport and canvas sizes are settled before a test reads them.
    explicit Window(int w = 640, int h = 480)
    {
        child.doc.settings.pageW = w;
        child.doc.settings.pageH = h;
        child.setMessenger(&ui);
        child.resize(900, 700);
        EXPECT_TRUE(child.prepare());
        addPage(child.doc, false, prefs);
        child.showPageAt(0);
        child.show();
        QApplication::processEvents();
    }
    // Members are constructed in declaration order, so prefs and ui exist before child, which
    // takes prefs in its constructor.
    Preferences prefs;
    test::RecordingMessenger ui;
    DocumentWindow child{prefs};
};

// Counts the guides among the page's objects: each comparison adds 1 for a guide and 0 for
// anything else. An empty page gives 0.
int guideCount(const PageHeaderList& page)
{
    int n = 0;
    for (const PageObjectBase* o : page.objects)
        n += o->objType == kGuide;
    return n;
}

} // namespace

TEST(ViewMath, ZoomTextAndLimits)
{
    // zoomFromText reads a number with an optional trailing percent sign and leading blanks, as a
    // fraction of 100. Text that is not a number, or that starts with '%', gives 0.0.
    EXPECT_DOUBLE_EQ(zoomFromText("150%"), 1.5);
    EXPECT_DOUBLE_EQ(zoomFromText("5%"), 0.05);
    EXPECT_DOUBLE_EQ(zoomFromText("  75"), 0.75);
    EXPECT_DOUBLE_EQ(zoomFromText("abc"), 0.0);
    EXPECT_DOUBLE_EQ(zoomFromText("%150"), 0.0);
    // The allowed zoom range is 0.05 to 16, both ends included.
    EXPECT_TRUE(zoomAllowed(0.05));
    EXPECT_TRUE(zoomAllowed(16));
    EXPECT_FALSE(zoomAllowed(0.04));
    EXPECT_FALSE(zoomAllowed(16.01));
    EXPECT_EQ(zoomPercentText(1.5), "150%");
    // -7 / 2.0 is -3.5, which is truncated toward zero to -3. Likewise 15 x 0.3 = 4.5 gives 4.
    EXPECT_EQ(canvasToPage(-7, 2.0), -3); // toward zero
    EXPECT_EQ(pageToCanvas(15, 0.3), 4);
    // 840 x 0.33 = 277.2 and 680 x 0.33 = 224.4, both truncated.
    EXPECT_EQ(canvasSize(QSize(840, 680), 0.33), QSize(277, 224));
    // The zoom is the smaller of the two ratios. For 200 x 100 that is 800/200 = 4 against 600/100
    // = 6, so 4. For 100 x 200 it is 8 against 3, so 3. A zero side gives 0.0.
    EXPECT_DOUBLE_EQ(zoomToRect(QSize(800, 600), 200, 100), 4.0);
    EXPECT_DOUBLE_EQ(zoomToRect(QSize(800, 600), 100, 200), 3.0);
    EXPECT_DOUBLE_EQ(zoomToRect(QSize(800, 600), 0, 200), 0.0);
}

TEST(DocumentWindow, CanvasIsAlwaysTheBitmapTimesTheZoom)
{
    Window w;
    for (double z : {0.05, 0.33, 0.5, 1.0, 1.7, 3.0, 16.0}) {
        w.child.setZoom(z);
        EXPECT_EQ(w.child.canvas->size(), canvasSize(w.child.pageBitmap.size(), z)) << z;
    }
    // Both calls are out of range. Afterwards the zoom still reads 16.0, the last value the loop
    // set.
    w.child.setZoom(0.04);
    w.child.setZoom(17);
    EXPECT_DOUBLE_EQ(w.child.zoom, 16.0);
    // Right after switching to a page of another size.
    PageHeaderList* big = addPage(w.child.doc, false, w.prefs);
    big->pageW = 1000;
    big->pageH = 900;
    w.child.setZoom(0.5);
    w.child.showPageAt(1);
    EXPECT_EQ(w.child.pageBitmap.size(), QSize(1200, 1100));
    EXPECT_EQ(w.child.canvas->size(), QSize(600, 550));
}

TEST(DocumentWindow, FitInWindowShowsTheWholePasteboard)
{
    Window w;
    w.child.fitInWindow();
    // maximumViewportSize is the area the scroll area could show without scroll bars. The fitted
    // canvas must not exceed it in either direction.
    const QSize view = w.child.scrollArea->maximumViewportSize();
    EXPECT_LT(w.child.zoom, 1.0);
    EXPECT_LE(w.child.canvas->width(), view.width());
    EXPECT_LE(w.child.canvas->height(), view.height());
    // A window so small that the fit would fall below 5 % changes nothing.
    const double before = w.child.zoom;
    // A 2400 x 2400 page in a 150 x 150 window. The ASSERT checks the premise that the fit would
    // be below kMinZoom. fitInWindow must then leave the zoom at 1.0 instead of clamping it.
    Window huge(2400, 2400);
    huge.child.setZoom(1.0);
    huge.child.resize(150, 150);
    QApplication::processEvents();
    ASSERT_LT(fitZoom(huge.child.scrollArea->maximumViewportSize(), huge.child.pageBitmap.size()), kMinZoom);
    huge.child.fitInWindow();
    EXPECT_DOUBLE_EQ(huge.child.zoom, 1.0);
    EXPECT_GT(before, 0.05);
}

TEST(DocumentWindow, RefusesPagesBelowTenPixels)
{
    Window w;
    const QSize before = w.child.pageBitmap.size();
    // Each side is checked on its own and must be at least 10. Each refusal sends one error
    // message with the program's caption and leaves both the bitmap and the page's stored width
    // unchanged.
    EXPECT_FALSE(w.child.setPageSize(9, 480));
    EXPECT_FALSE(w.child.setPageSize(640, 9));
    EXPECT_EQ(w.child.pageBitmap.size(), before);
    EXPECT_EQ(w.child.currentPage->pageW, 640);
    ASSERT_EQ(w.ui.messages.size(), 2u);
    EXPECT_EQ(w.ui.messages[0].text, "The page size could no be changed. The minium page width is 10 pixels.");
    EXPECT_EQ(w.ui.messages[1].text, "The page size could no be changed. The minium page height is 10 pixels.");
    EXPECT_EQ(w.ui.messages[0].caption, "Brevora");
    EXPECT_EQ(w.ui.messages[0].icon, MessageIcon::Error);
    // 10 is the smallest size accepted.
    EXPECT_TRUE(w.child.setPageSize(10, 10));
    EXPECT_EQ(w.child.pageBitmap.size(), QSize(210, 210));
}

TEST(DocumentWindow, SameSizePageKeepsTheBitmap)
{
    Window w;
    addPage(w.child.doc, false, w.prefs);
    // The address of the bitmap's pixels is taken before the switch. An unchanged address
    // afterwards shows that a page of the same size reuses the buffer instead of reallocating it.
    const uchar* bits = w.child.pageBitmap.constBits();
    const bool modified = w.child.modified();
    w.child.showPageAt(1);
    EXPECT_EQ(w.child.pageBitmap.constBits(), bits);
    // showPageAt takes a zero-based index, while pageNumber counts from 1. Switching pages also
    // clears the selection.
    EXPECT_EQ(w.child.currentPage->pageNumber, 2);
    // Looking at a page is not an edit.
    EXPECT_EQ(w.child.modified(), modified);
    EXPECT_EQ(w.child.selectedItem(), nullptr);
}

TEST(DocumentWindow, MasterPageSizeReachesPagesThatHadItsSize)
{
    Window w;
    // Four pages of interest. `same` (list index 1) and `other` are linked to the master through
    // both masterPage and masterPageID, but `other` has a different width. `unlinked` has no
    // master.
    PageHeaderList* master = addPage(w.child.doc, true, w.prefs);
    PageHeaderList* same = w.child.doc.pages.at(1);
    PageHeaderList* other = addPage(w.child.doc, false, w.prefs);
    other->pageW = 500;
    PageHeaderList* unlinked = addPage(w.child.doc, false, w.prefs);
    same->masterPage = master;
    same->masterPageID = master->pageID;
    other->masterPage = master;
    other->masterPageID = master->pageID;
    // showPage takes a page number, not an index.
    w.child.showPage(master->pageNumber);
    ASSERT_EQ(w.child.currentPage, master);
    // Resizing the master carries the new size only to linked pages that had the master's size,
    // and marks them changed. `other` keeps 500 and `unlinked` keeps 640.
    ASSERT_TRUE(w.child.setPageSize(800, 600));
    EXPECT_EQ(same->pageW, 800);
    EXPECT_EQ(same->pageH, 600);
    EXPECT_TRUE(same->changed);
    EXPECT_EQ(other->pageW, 500);
    EXPECT_EQ(unlinked->pageW, 640);
}

TEST(DocumentWindow, AddXGuideAtZoomTwoLiesLeftOfThePage)
{
    Window w;
    w.child.setZoom(2.0);
    w.child.showGuides = false;
    // addGuide takes canvas coordinates. A nonzero x at zoom 2 becomes page bitmap x 30 / 2 = 15.
    // The result is a vertical guide 2 pixels wide spanning the bitmap's height, and 15 lies
    // inside the left margin. Adding a guide turns showGuides back on, selects the guide and marks
    // the document and page modified.
    PageObjectBase* g = w.child.addGuide(30, 0);
    ASSERT_NE(g, nullptr);
    auto* guide = as<Guide>(g);
    ASSERT_NE(guide, nullptr);
    EXPECT_EQ(guide->orientation, kGuideVertical);
    EXPECT_EQ(guide->bBoxL, 15);
    EXPECT_EQ(guide->bBoxW, 2);
    EXPECT_EQ(guide->bBoxH, w.child.pageBitmap.height());
    EXPECT_LT(guide->bBoxL, w.child.marginX);
    EXPECT_TRUE(w.child.showGuides);
    EXPECT_EQ(w.child.selectedItem(), g);
    EXPECT_TRUE(w.child.modified());
    EXPECT_TRUE(w.child.currentPage->changed);
    PageObjectBase* h = w.child.addGuide(0, 30);
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(as<Guide>(h)->orientation, kGuideHorizontal);
    EXPECT_EQ(h->bBoxT, 15);
    EXPECT_EQ(h->bBoxW, w.child.pageBitmap.width());
    // With both coordinates nonzero, no guide is made.
    EXPECT_EQ(w.child.addGuide(5, 5), nullptr);
}

TEST(DocumentWindow, GuideOnAMasterPageIsAMasterItem)
{
    Window w;
    addPage(w.child.doc, true, w.prefs);
    // showPage(0) reaches the master page added just above. A guide added there is flagged
    // onMaster, with masterObjectId 0.
    w.child.showPage(0);
    PageObjectBase* g = w.child.addGuide(0, 30);
    ASSERT_NE(g, nullptr);
    EXPECT_TRUE(g->onMaster);
    EXPECT_EQ(g->masterObjectId, 0);
}

namespace {
void mouse(QWidget* target, QEvent::Type type, QPoint at, Qt::MouseButtons buttons)
{
    // Qt reports NoButton as the changed button of a move event and LeftButton for a press or
    // release. `buttons` carries the buttons held afterwards. sendEvent delivers synchronously, so
    // the effect can be checked on the next line.
    QMouseEvent e(type, at, target->mapToGlobal(at), type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton,
                  buttons, Qt::NoModifier);
    QApplication::sendEvent(target, &e);
}
} // namespace

TEST(DocumentWindow, GuidePulledFromTheRulerFollowsThePointerAndDiesOnTheRuler)
{
    Window w;
    w.child.setRulersVisible(true);
    QApplication::processEvents();
    RulerWidget* top = w.child.xRulerOut;
    // Pull a horizontal guide out of the top ruler onto the page and drop it there.
    mouse(top, QEvent::MouseButtonPress, QPoint(200, 10), Qt::LeftButton);
    ASSERT_EQ(guideCount(*w.child.currentPage), 1);
    // Maps canvas point (200, 250) into the ruler's coordinates through global screen coordinates,
    // so the drop lands on the page. At zoom 1 the guide's top then reads 250.
    const QPoint onCanvas = top->mapFromGlobal(w.child.canvas->mapToGlobal(QPoint(200, 250)));
    mouse(top, QEvent::MouseMove, onCanvas, Qt::LeftButton);
    mouse(top, QEvent::MouseButtonRelease, onCanvas, Qt::NoButton);
    ASSERT_EQ(guideCount(*w.child.currentPage), 1);
    EXPECT_EQ(w.child.selectedItem()->bBoxT, 250);

    // A second one dropped back on the same ruler disappears.
    mouse(top, QEvent::MouseButtonPress, QPoint(300, 10), Qt::LeftButton);
    ASSERT_EQ(guideCount(*w.child.currentPage), 2);
    // Released at y 12, still inside the ruler: the new guide is removed and only the first
    // remains.
    mouse(top, QEvent::MouseMove, QPoint(300, 12), Qt::LeftButton);
    mouse(top, QEvent::MouseButtonRelease, QPoint(300, 12), Qt::NoButton);
    EXPECT_EQ(guideCount(*w.child.currentPage), 1);
}

TEST(DocumentWindow, VerticalGuidesMoveOnlySideways)
{
    Window w;
    PageObjectBase* g = w.child.addGuide(200, 0);
    ASSERT_NE(g, nullptr);
    QWidget* canvas = w.child.canvas;
    // The press lands on the vertical guide at x 200. A drag of (+60, +40) moves only its left
    // edge, to 260; its top stays 0.
    mouse(canvas, QEvent::MouseButtonPress, QPoint(200, 300), Qt::LeftButton);
    mouse(canvas, QEvent::MouseMove, QPoint(260, 340), Qt::LeftButton);
    mouse(canvas, QEvent::MouseButtonRelease, QPoint(260, 340), Qt::NoButton);
    EXPECT_EQ(g->bBoxL, 260);
    EXPECT_EQ(g->bBoxT, 0);
}

TEST(DocumentWindow, ZoomToolZoomsToTheDraggedArea)
{
    Window w;
    w.child.setTool(ToolKind::Zoom);
    ToolKind asked = ToolKind::Zoom;
    QString shown;
    QObject::connect(&w.child, &DocumentWindow::toolRequested, [&](ToolKind t) { asked = t; });
    QObject::connect(&w.child, &DocumentWindow::zoomTextChanged, [&](const QString& s) { shown = s; });
    QWidget* canvas = w.child.canvas;
    // Drags a 200 x 50 rectangle. The width ratio (viewport width / 200) is the smaller one, so it
    // sets the zoom. Afterwards the window asks for the Move tool and announces the new zoom text.
    mouse(canvas, QEvent::MouseButtonPress, QPoint(100, 100), Qt::LeftButton);
    mouse(canvas, QEvent::MouseMove, QPoint(300, 150), Qt::LeftButton);
    mouse(canvas, QEvent::MouseButtonRelease, QPoint(300, 150), Qt::NoButton);
    const double expected = double(w.child.scrollArea->maximumViewportSize().width()) / 200.0;
    EXPECT_DOUBLE_EQ(w.child.zoom, expected);
    EXPECT_EQ(asked, ToolKind::Move);
    EXPECT_EQ(shown, zoomPercentTextFull(expected));
    EXPECT_EQ(w.child.canvas->size(), canvasSize(w.child.pageBitmap.size(), expected));
}

TEST(DocumentWindow, ZoomToolIgnoresAFlatDrag)
{
    Window w;
    w.child.setTool(ToolKind::Zoom);
    QWidget* canvas = w.child.canvas;
    // A drag with no height leaves the zoom at 1.0.
    mouse(canvas, QEvent::MouseButtonPress, QPoint(100, 100), Qt::LeftButton);
    mouse(canvas, QEvent::MouseMove, QPoint(300, 100), Qt::LeftButton);
    mouse(canvas, QEvent::MouseButtonRelease, QPoint(300, 100), Qt::NoButton);
    EXPECT_DOUBLE_EQ(w.child.zoom, 1.0);
}

TEST(DocumentWindow, NewDocumentShowsNoRulersAndPreviewNeedsABuild)
{
    Window w;
    EXPECT_FALSE(w.child.rulersVisible());
    EXPECT_TRUE(w.child.showGuides);
    EXPECT_TRUE(w.child.canvas->isVisible());
    EXPECT_EQ(w.child.tabs->tabText(0), "Design");
    EXPECT_EQ(w.child.tabs->tabText(1), "Preview");
    EXPECT_EQ(w.child.tabs->tabText(2), "Source (Read Only)");
    // Without a site builder attached there is no built page to show.
    EXPECT_FALSE(w.child.tabs->isTabEnabled(1));
    EXPECT_FALSE(w.child.tabs->isTabEnabled(2));
    w.child.setBuildHook([] { return false; });
    EXPECT_TRUE(w.child.tabs->isTabEnabled(2));
    w.child.tabs->setCurrentIndex(2);
    EXPECT_EQ(w.child.currentTab(), 0); // the build did not go through
}

TEST(Rulers, MarksAtOneHundredPercent)
{
    // Page corner at canvas 100: p = i - 100.
    const auto marks = rulerMarks(300, 1.0, 100, 0, false);
    auto at = [&](int pos) -> const RulerMark* {
        for (const RulerMark& m : marks)
            if (m.pos == pos)
                return &m;
        return nullptr;
    };
    ASSERT_NE(at(0), nullptr);
    EXPECT_EQ(at(0)->kind, RulerMark::Full);
    EXPECT_EQ(at(0)->label, "-100");
    EXPECT_EQ(at(100)->label, "0");
    EXPECT_EQ(at(200)->label, "100");
    EXPECT_EQ(at(150)->kind, RulerMark::Half);
    EXPECT_EQ(at(105)->kind, RulerMark::Short);
    EXPECT_EQ(at(103), nullptr);
    EXPECT_EQ(marks.size(), 60u);
}

TEST(Rulers, MarksFollowZoomAndScroll)
{
    // Zoom 2: ticks every 10 screen pixels, labels every 200, scrolled by 50.
    const auto marks = rulerMarks(400, 2.0, 100, 50, false);
    for (const RulerMark& m : marks) {
        // With zoom 2 the page corner at 100 sits at 200 screen pixels. Adding the scroll of 50
        // gives p, and a Full label is p / 2 in page units.
        const int p = 50 + m.pos - 200;
        EXPECT_EQ(p % 10, 0);
        if (m.kind == RulerMark::Full) {
            EXPECT_EQ(m.label, QString::number(p / 2));
        }
    }
    // Below 20 % the short ticks (trunc(5 x zoom) = 0) are not drawn, the rest still are.
    const auto small = rulerMarks(400, 0.15, 100, 0, false);
    EXPECT_FALSE(small.empty());
    for (const RulerMark& m : small)
        EXPECT_NE(m.kind, RulerMark::Short);
    // The vertical ruler also marks its last row.
    const auto vertical = rulerMarks(300, 1.0, 100, 0, true);
    // The Last mark is at length - 1 = 299, labelled 299 - 100 = 199.
    EXPECT_EQ(vertical.back().kind, RulerMark::Last);
    EXPECT_EQ(vertical.back().pos, 299);
    EXPECT_EQ(vertical.back().label, "199");
}

TEST(Rulers, ImageDrawsTicksOnTheEdgeFacingTheCanvas)
{
    // Horizontal image of 300 x 25. A short tick is 25 / 3 = 8 rows long from the bottom, so it
    // covers rows 17 to 24 and leaves row 15 white.
    const QImage img = drawRuler(300, 25, 1.0, 100, 0, false);
    ASSERT_EQ(img.size(), QSize(300, 25));
    // A short tick at 105 reaches a third of the depth up from the bottom edge.
    EXPECT_EQ(img.pixelColor(105, 24), QColor(Qt::black));
    EXPECT_EQ(img.pixelColor(105, 25 - 25 / 3), QColor(Qt::black));
    EXPECT_EQ(img.pixelColor(105, 25 - 25 / 3 - 2), QColor(Qt::white));
    // The page corner gets a full line.
    EXPECT_EQ(img.pixelColor(100, 0), QColor(Qt::black));
    // The edge line runs along the bottom.
    EXPECT_EQ(img.pixelColor(103, 24), QColor(Qt::black));
    const QImage v = drawRuler(300, 25, 1.0, 100, 0, true);
    // The vertical image is transposed to 25 x 300. Its edge line is column 24, and a short tick
    // at row 105 leaves the far column 0 white.
    EXPECT_EQ(v.size(), QSize(25, 300));
    EXPECT_EQ(v.pixelColor(24, 103), QColor(Qt::black));
    EXPECT_EQ(v.pixelColor(0, 105), QColor(Qt::white));
}

TEST(DocumentWindow, HugePagesAreRefusedNotAllocated)
{
    Window w;
    const QSize before = w.child.pageBitmap.size();
    // An oversized page is refused with a memory message, and the bitmap and stored width stay as
    // they were.
    EXPECT_FALSE(w.child.setPageSize(100000, 100000));
    EXPECT_EQ(w.child.pageBitmap.size(), before);
    EXPECT_EQ(w.child.currentPage->pageW, 640);
    ASSERT_FALSE(w.ui.messages.empty());
    EXPECT_EQ(w.ui.messages.back().text, "Not enough memory: Document too large");

    Preferences prefs;
    test::RecordingMessenger ui;
    DocumentWindow huge(prefs);
    huge.setMessenger(&ui);
    huge.doc.settings.pageW = 60000;
    huge.doc.settings.pageH = 60000;
    // The same limit applies in prepare() to a document's default size: prepare returns false and
    // sends exactly one message.
    EXPECT_FALSE(huge.prepare());
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text, "Not enough memory: Document too large");
}
