// Arranging boxes without a window: aligning, the stacking order with its beep, copies on
// top of a page, where a pasted box lands and the picture fits.
#include "model/Arrange.h"
#include "model/ObjectCreation.h"
#include "model/PageObjects.h"
#include "model/Pages.h"
#include "model/UniqueIds.h"
#include "settings/Preferences.h"

#include <QRect>
#include <gtest/gtest.h>
#include <set>

using namespace brevora;

namespace {

// Gives each test a fresh document with one page, added with the flag false where the master page
// in the duplicate test passes true; members are built before the constructor body runs, so
// addPage gets a ready document and preferences.
struct Doc {
    Doc() { page = addPage(doc, false, prefs); }
    // Makes a box as if dragged from (l, t) to (l + w, t + h) at scale 1.0, on the given page or
    // else on the fixture's page; with no kind given it is a graphic text box.
    PageObjectBase* box(int l, int t, int w, int h, std::int32_t kind = kGraphicTextBox, PageHeaderList* on = nullptr)
    {
        return createObjectFromDrag(doc, on ? *on : *page, kind, l, t, l + w, t + h, 1.0, prefs);
    }
    // Copies the page's object list in its own order, which the stacking test reads as back-most
    // first and front-most last, so a whole order can be compared with one vector.
    std::vector<PageObjectBase*> order() const
    {
        std::vector<PageObjectBase*> out;
        for (PageObjectBase* o : page->objects)
            out.push_back(o);
        return out;
    }
    Document doc;
    Preferences prefs;
    PageHeaderList* page = nullptr;
};

// A picture box holding a 200 x 100 picture, stored at half size as a proxy.
PictureBox proxyPicture(int w, int h)
{
    // Only the box size varies between uses; the fits below scale by the 200 x 100 source size,
    // not the 100 x 50 stored one, so a box 400 wide gives scale 2.
    PictureBox p;
    p.bBoxW = w;
    p.bBoxH = h;
    p.file = "/pictures/wide.png";
    p.sourceWidth = 200;
    p.sourceHeight = 100;
    p.storedWidth = 100;
    p.storedHeight = 50;
    p.pictureFactor = 0.5;
    return p;
}

} // namespace

TEST(Align, EveryModeTakesTheSmallestReferenceValue)
{
    // Each case gives boxes as QRect and the top-left each must have afterwards, with sizes
    // unchanged. Bottom: tops become 100 - 40 = 60, 100 - 50 = 50 and 100 - 10 = 90. Middle: 41 /
    // 2 is 20, so the middle is 80 and the second top 80 - 25 = 55. Centre and Right put the wide
    // box at -10, as 20 - 30 and 50 - 60.
    struct Case {
        AlignMode mode;
        std::vector<QRect> boxes; // left, top, width, height
        std::vector<QPoint> expected; // top-left afterwards
    } cases[] = {
        // Bottoms at 100, 150 and 200 all go to 100.
        {AlignMode::Bottom, {{10, 60, 30, 40}, {50, 100, 30, 50}, {90, 190, 30, 10}}, {{10, 60}, {50, 50}, {90, 90}}},
        {AlignMode::Top, {{10, 60, 30, 40}, {50, 20, 30, 50}}, {{10, 20}, {50, 20}}},
        // Middles 80 and 125 (T + H / 2 in whole numbers): both at 80.
        {AlignMode::Middle, {{0, 60, 10, 41}, {0, 100, 10, 50}}, {{0, 60}, {0, 55}}},
        // Centres of L 10 W 20 and L 50 W 60 both at 20.
        {AlignMode::Centre, {{10, 0, 20, 5}, {50, 0, 60, 5}}, {{10, 0}, {-10, 0}}},
        {AlignMode::Left, {{30, 0, 20, 5}, {12, 9, 60, 5}}, {{12, 0}, {12, 9}}},
        // Rights at 50 and 110: both at 50.
        {AlignMode::Right, {{30, 0, 20, 5}, {50, 0, 60, 5}}, {{30, 0}, {-10, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.mode));
        // A fresh document for each case, so the boxes of one mode never join the next.
        Doc d;
        std::vector<PageObjectBase*> boxes;
        for (const QRect& r : c.boxes)
            boxes.push_back(d.box(r.x(), r.y(), r.width(), r.height()));
        alignBoxes(boxes, c.mode);
        for (std::size_t i = 0; i < boxes.size(); ++i) {
            EXPECT_EQ(QPoint(boxes[i]->bBoxL, boxes[i]->bBoxT), c.expected[i]) << i;
            EXPECT_EQ(boxes[i]->bBoxW, c.boxes[i].width());
            EXPECT_EQ(boxes[i]->bBoxH, c.boxes[i].height());
        }
    }
}

TEST(Stacking, MovesWithinTheListAndBeepsOnlySendingTheBackMostBackward)
{
    // Each case moves one of a, b, c, listed back to front, and expects the new order and both
    // flags: a move that cannot go further reports no change, and only Backward on a, the
    // back-most, also beeps, while ToBack on a stays silent.
    struct Case {
        int box;        // index of the box moved in a page of a, b, c
        StackMove move;
        std::vector<int> order;
        bool changed, beep;
    } cases[] = {
        {0, StackMove::ToFront, {1, 2, 0}, true, false},
        {2, StackMove::ToFront, {0, 1, 2}, false, false},
        {2, StackMove::ToBack, {2, 0, 1}, true, false},
        {0, StackMove::ToBack, {0, 1, 2}, false, false},
        {0, StackMove::Forward, {1, 0, 2}, true, false},
        {2, StackMove::Forward, {0, 1, 2}, false, false},
        {2, StackMove::Backward, {0, 2, 1}, true, false},
        {0, StackMove::Backward, {0, 1, 2}, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.box << " " << int(c.move));
        Doc d;
        std::vector<PageObjectBase*> boxes = {d.box(0, 0, 5, 5), d.box(10, 0, 5, 5), d.box(20, 0, 5, 5)};
        const StackResult r = restack(*d.page, *boxes[std::size_t(c.box)], c.move);
        EXPECT_EQ(r.changed, c.changed);
        EXPECT_EQ(r.beep, c.beep);
        std::vector<PageObjectBase*> expected;
        for (int i : c.order)
            expected.push_back(boxes[std::size_t(i)]);
        EXPECT_EQ(d.order(), expected);
        // The moved box becomes the list's current item in every case, even when the order did not
        // change.
        EXPECT_EQ(d.page->objects.current(), boxes[std::size_t(c.box)]);
    }
}

TEST(Duplicate, CopyLiesInFrontWithANewIdAndNoMasterLink)
{
    Doc d;
    // A master page with a form button, which copyObjectOntoPage puts onto the plain page as
    // linked, for the unlinking check below.
    PageHeaderList* master = addPage(d.doc, true, d.prefs);
    PageObjectBase* item = d.box(5, 5, 50, 20, kFormButton, master);
    UniqueIds linking(d.doc);
    PageObjectBase* linked = copyObjectOntoPage(*item, *master, *d.page, linking);
    auto* text = static_cast<GraphicTextBox*>(d.box(120, 130, 80, 40));
    text->text = "Hello";
    d.box(300, 300, 10, 10);
    // Made once all boxes exist; the check at the end expects every copy's ID to differ from each
    // one already in the document.
    UniqueIds ids(d.doc);

    // The copy keeps the source's place, 120, 130, and goes to the tail of the list, the front;
    // the test itself moves it by 10 and 10, giving 130, 140.
    PageObjectBase* copy = placeCopy(*text, *d.page, ids);
    copy->bBoxL += 10;
    copy->bBoxT += 10;
    EXPECT_EQ(d.page->objects.tail(), copy);
    // The page's stored count must keep up with the list after the append.
    EXPECT_EQ(d.page->objectCount, d.page->objects.count());
    EXPECT_EQ(QPoint(copy->bBoxL, copy->bBoxT), QPoint(130, 140));
    EXPECT_NE(copy->objID, text->objID);
    EXPECT_EQ(static_cast<GraphicTextBox*>(copy)->text, "Hello");

    // A copy of a linked box is a box of its own; on the master page a copy is a master
    // item that follows the master's settings.
    PageObjectBase* unlinked = placeCopy(*linked, *d.page, ids);
    EXPECT_EQ(unlinked->masterObjectId, 0);
    EXPECT_EQ(unlinked->masterObject, nullptr);
    // Cleared on the source, so a true value on the copy can only come from placing it on the
    // master page.
    item->useMasterSettings = false;
    PageObjectBase* onMaster = placeCopy(*item, *master, ids);
    EXPECT_TRUE(onMaster->onMaster);
    EXPECT_TRUE(onMaster->useMasterSettings);
    EXPECT_EQ(onMaster->masterObjectId, 0);
    EXPECT_EQ(master->objects.tail(), onMaster);

    // Every ID handed out is new to the document.
    std::set<std::int32_t> seen;
    // forEachObject visits the objects of the document's pages; insert returns false for an ID
    // already seen.
    d.doc.forEachObject([&](const PageHeaderList&, const PageObjectBase& o) { EXPECT_TRUE(seen.insert(o.objID).second); });
}

TEST(Duplicate, ATableIsLaidOutAgain)
{
    Doc d;
    // The cells get no size here, so widths of 97 must come from laying the copy out again: a
    // table 400 wide with four columns, border 5 and spacing 5 gives cells at 2, 99, 196 and 293.
    auto* table = static_cast<TableBox*>(d.box(50, 50, 400, 100, kTableBox));
    table->rows = 1;
    table->columns = 4;
    table->borderWidth = 5;
    table->cellSpacing = 5;
    table->cells.resize(4);
    UniqueIds ids(d.doc);
    auto* copy = as<TableBox>(placeCopy(*table, *d.page, ids));
    ASSERT_NE(copy, nullptr);
    ASSERT_EQ(copy->cells.size(), 4u);
    for (int c = 0; c < 4; ++c) {
        EXPECT_EQ(copy->cells[std::size_t(c)].bBoxW, 97);
        EXPECT_EQ(copy->cells[std::size_t(c)].bBoxL, 2 + 97 * c);
    }
}

TEST(Paste, ABoxBeyondThePageBitmapIsMovedBackInside)
{
    // The bitmap is 1000 x 800: a right edge past 1000 sets the left to 1000 - width, a bottom
    // past 800 sets the top to 800 - height, so 990 + 50 becomes 950 and 790 + 40 becomes 760;
    // edges exactly on 1000 and 800 stay.
    struct Case {
        QRect box;
        QPoint expected;
    } cases[] = {
        {{900, 50, 300, 20}, {700, 50}},   // 300 wide at 900 in a bitmap 1000 wide
        {{100, 790, 50, 40}, {100, 760}},  // bottom beyond a bitmap 800 high
        {{990, 790, 50, 40}, {950, 760}},
        {{700, 760, 300, 40}, {700, 760}}, // touching the edges: stays
    };
    for (const Case& c : cases) {
        PictureBox p;
        p.bBoxL = c.box.x();
        p.bBoxT = c.box.y();
        p.bBoxW = c.box.width();
        p.bBoxH = c.box.height();
        keepInsideBitmap(p, 1000, 800);
        EXPECT_EQ(QPoint(p.bBoxL, p.bBoxT), c.expected);
    }
}

TEST(PictureFits, EachFitOnAProxyPicture)
{
    // Centred as drawn: 200 x 100 source at scale 1 in a 300 x 300 box.
    PictureBox p = proxyPicture(300, 300);
    // Centring gives (300 - 200) / 2 = 50 and (300 - 100) / 2 = 100.
    ASSERT_TRUE(centrePicture(p));
    EXPECT_EQ(QPoint(p.offsetX, p.offsetY), QPoint(50, 100));

    p = proxyPicture(400, 300);
    p.offsetX = 7;
    // Each axis scales on its own, 400 / 200 = 2 and 300 / 100 = 3, and the offset is kept.
    ASSERT_TRUE(fitPictureToBox(p));
    EXPECT_DOUBLE_EQ(p.scaleX, 2.0);
    EXPECT_DOUBLE_EQ(p.scaleY, 3.0);
    EXPECT_EQ(p.offsetX, 7);

    // Wider than tall: the width decides.
    p = proxyPicture(400, 300);
    p.offsetX = p.offsetY = 9;
    // The two ratios are 2 and 3; the proportional fit takes the width's 2 for a wide picture and
    // sets both offsets to 0.
    ASSERT_TRUE(fitPictureToBoxProportional(p));
    EXPECT_DOUBLE_EQ(p.scaleX, 2.0);
    EXPECT_DOUBLE_EQ(p.scaleY, 2.0);
    EXPECT_EQ(QPoint(p.offsetX, p.offsetY), QPoint(0, 0));
    // Taller than wide (or square): the height decides.
    p.sourceWidth = 100;
    p.sourceHeight = 100;
    // Same 400 x 300 box: a square source takes 300 / 100 = 3 from the height.
    ASSERT_TRUE(fitPictureToBoxProportional(p));
    EXPECT_DOUBLE_EQ(p.scaleX, 3.0);

    p = proxyPicture(10, 10);
    p.scaleX = 0.5;
    p.scaleY = 1.5;
    p.offsetX = 4;
    // The box becomes source size times scale, 200 x 0.5 = 100 and 100 x 1.5 = 150, and the offset
    // goes back to 0.
    ASSERT_TRUE(fitBoxToPicture(p));
    EXPECT_EQ(QSize(p.bBoxW, p.bBoxH), QSize(100, 150));
    EXPECT_EQ(p.offsetX, 0);
}

TEST(PictureFits, APictureWithoutAFileOrSizeChangesNothing)
{
    PictureBox noFile = proxyPicture(300, 300);
    noFile.file.clear();
    PictureBox noSize = proxyPicture(300, 300);
    noSize.sourceWidth = noSize.storedWidth = 0;
    // p is a copy, so each case starts from its own untouched picture; every fit must fail and
    // leave scale and box as they were.
    for (PictureBox p : {noFile, noSize}) {
        const PictureBox before = p;
        EXPECT_FALSE(fitPictureToBox(p));
        EXPECT_FALSE(fitPictureToBoxProportional(p));
        EXPECT_FALSE(fitBoxToPicture(p));
        EXPECT_FALSE(centrePicture(p));
        EXPECT_EQ(p.scaleX, before.scaleX);
        EXPECT_EQ(QSize(p.bBoxW, p.bBoxH), QSize(before.bBoxW, before.bBoxH));
    }
    // A box that would come out empty keeps its size.
    PictureBox tiny = proxyPicture(30, 30);
    // 200 x 0.001 is 0.2, too small for a box, so the fit fails.
    tiny.scaleX = 0.001;
    EXPECT_FALSE(fitBoxToPicture(tiny));
    EXPECT_EQ(tiny.bBoxW, 30);
}

TEST(PicturePaste, TheEditToolTakesOnlyThePicture)
{
    PictureBox source = proxyPicture(10, 10);
    source.pictureID = source.secondPictureID = 77;
    source.sourceTime = {5, 6};
    source.transparentColor = 0xFF00FF;
    source.scaleX = 2;
    source.offsetX = 3;
    source.altText = "copied";
    PictureBox target;
    target.bBoxL = 40;
    target.bBoxW = 99;
    target.altText = "mine";
    // takePicture copies the picture's IDs, file, time, transparent colour, scale, offset and
    // stored size, and keeps the target's place, size and alt text.
    takePicture(target, source);
    EXPECT_EQ(target.pictureID, 77);
    EXPECT_EQ(target.file, source.file);
    EXPECT_EQ(target.sourceTime, source.sourceTime);
    EXPECT_EQ(target.transparentColor, 0xFF00FF);
    EXPECT_EQ(target.scaleX, 2);
    EXPECT_EQ(target.offsetX, 3);
    EXPECT_EQ(target.storedWidth, 100);
    EXPECT_EQ(target.pictureFactor, 0.5);
    EXPECT_EQ(target.bBoxL, 40);
    EXPECT_EQ(target.bBoxW, 99);
    EXPECT_EQ(target.altText, "mine");

    removePicture(target);
    EXPECT_TRUE(target.file.empty());
    EXPECT_EQ(target.pictureID, -1);
    EXPECT_EQ(target.secondPictureID, -1);
    EXPECT_EQ(target.transparentColor, kNoColour);
}
