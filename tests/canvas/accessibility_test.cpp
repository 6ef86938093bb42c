// The canvas as assistive tools see it through Qt's accessibility interfaces: one child
// per selected box with its kind, text or Alt-Text, size and place, and an announcement
// when the selection changes.
#include "canvas/CanvasAccessibility.h"
#include "canvas_window.h"
#include "model/PageObjects.h"

#include <QAccessible>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>

using namespace brevora;
using namespace brevora::test;

namespace {

// One notification from CanvasAccessibility::announced: the event kind and the Name of the box it
// concerns.
struct Announced {
    QAccessible::Event type;
    QString name;
};

} // namespace

TEST(CanvasAccessibility, NamesSayTheKindAndTheTextOrAltText)
{
    Document doc;
    // Each case makes a box of one kind, fills the field that names it and gives the expected
    // name. A carriage return and line feed become one space, HTML tags are dropped and &amp; is
    // decoded, and a picture with no Alt-Text is just "Picture". Text of 100 characters is cut to
    // 77 plus "...".
    struct Case {
        std::int32_t kind;
        std::function<void(PageObjectBase&)> fill;
        std::string name;
    } cases[] = {
        {kGraphicTextBox, [](PageObjectBase& o) { static_cast<GraphicTextBox&>(o).text = "Harbour\r\nBakery"; },
         "Graphic text 'Harbour Bakery'"},
        {kHtmlTextBox,
         [](PageObjectBase& o) {
             static_cast<HtmlTextBox&>(o).html = "<html><body><p>Fresh <b>bread</b> &amp; buns</p></body></html>";
         },
         "HTML text 'Fresh bread & buns'"},
        {kPictureBox, [](PageObjectBase& o) { static_cast<PictureBox&>(o).altText = "The quay"; }, "Picture 'The quay'"},
        {kPictureBox, [](PageObjectBase&) {}, "Picture"},
        {kFormCheckBox,
         [](PageObjectBase& o) {
             auto& c = static_cast<FormCheckBox&>(o);
             c.checkKind = kRadioButton;
             c.text = "Rye";
         },
         "Radio button 'Rye'"},
        {kLineBox, [](PageObjectBase&) {}, "Line"},
        {kGraphicTextBox, [](PageObjectBase& o) { static_cast<GraphicTextBox&>(o).text = std::string(100, 'x'); },
         "Graphic text '" + std::string(77, 'x') + "...'"},
    };
    for (const Case& c : cases) {
        std::unique_ptr<PageObjectBase> o = makeObject(c.kind);
        c.fill(*o);
        EXPECT_EQ(boxAccessibleName(*o).toStdString(), c.name);
    }
    std::unique_ptr<PageObjectBase> o = makeObject(kGraphicTextBox);
    o->bBoxL = 120;
    o->bBoxT = 112;
    o->bBoxW = 120;
    o->bBoxH = 40;
    // The description gives width by height, then the place relative to the given origin: 120 −
    // 100 = 20 and 112 − 100 = 12.
    EXPECT_EQ(boxAccessibleDescription(*o, 100, 100), "120 by 40 at 20, 12");
}

TEST(CanvasAccessibility, TheSelectedBoxesAreTheCanvasChildrenAndAreAnnounced)
{
    CanvasWindow w;
    // What the canvas tells the assistive tools.
    std::vector<Announced> events;
    // The accessibility helper is a child of the canvas window, found by type so that its signal
    // can be recorded.
    auto* accessibility = w.child.findChild<CanvasAccessibility*>();
    ASSERT_NE(accessibility, nullptr);
    QObject::connect(accessibility, &CanvasAccessibility::announced,
                     [&](QAccessibleInterface* box, QAccessible::Event type) {
                         events.push_back({type, box->text(QAccessible::Name)});
                     });
    auto* text = static_cast<GraphicTextBox*>(w.box(kGraphicTextBox, 120, 112, 120, 40));
    text->text = "Harbour Bakery";
    auto* picture = static_cast<PictureBox*>(w.box(kPictureBox, 300, 200, 80, 60));
    picture->altText = "The quay";
    // The window is made active and the canvas focused so that the key clicks below reach it.
    QApplication::setActiveWindow(&w.child);
    w.child.setFocus();
    QApplication::processEvents();

    QAccessibleInterface* canvas = QAccessible::queryAccessibleInterface(w.child.canvas);
    ASSERT_NE(canvas, nullptr);
    EXPECT_EQ(canvas->role(), QAccessible::Canvas);
    EXPECT_TRUE(canvas->text(QAccessible::Name).startsWith("Page '"));
    // Before anything is selected, the canvas has no children.
    EXPECT_EQ(canvas->childCount(), 0);

    events.clear();
    // Tab selects the first box, which becomes the only child and is announced first as a
    // selection, then as focus.
    QTest::keyClick(w.child.canvas, Qt::Key_Tab);
    ASSERT_EQ(canvas->childCount(), 1);
    QAccessibleInterface* box = canvas->child(0);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->text(QAccessible::Name), "Graphic text 'Harbour Bakery'");
    EXPECT_EQ(box->text(QAccessible::Description), "120 by 40 at 20, 12");
    EXPECT_EQ(box->role(), QAccessible::StaticText);
    // The box rect is in screen coordinates: the box position 120, 112 on the canvas mapped to
    // global, with the box's own size.
    EXPECT_EQ(box->rect(), QRect(w.child.canvas->mapToGlobal(QPoint(120, 112)), QSize(120, 40)));
    EXPECT_TRUE(box->state().focused);
    EXPECT_TRUE(box->state().selected);
    EXPECT_EQ(box->parent(), canvas);
    EXPECT_EQ(canvas->indexOfChild(box), 0);
    EXPECT_EQ(canvas->focusChild(), box);
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].type, QAccessible::Selection);
    EXPECT_EQ(events[1].type, QAccessible::Focus);
    EXPECT_EQ(events[1].name, "Graphic text 'Harbour Bakery'");

    // The next box takes its place; the first one's interface is let go.
    const QAccessible::Id first = QAccessible::uniqueId(box);
    QTest::keyClick(w.child.canvas, Qt::Key_Tab);
    ASSERT_EQ(canvas->childCount(), 1);
    EXPECT_EQ(canvas->child(0)->text(QAccessible::Name), "Picture 'The quay'");
    EXPECT_EQ(canvas->child(0)->role(), QAccessible::Graphic);
    // Once replaced, the first box's interface is no longer registered, so looking up its id gives
    // null.
    EXPECT_EQ(QAccessible::accessibleInterface(first), nullptr);

    // Every member of a multiple selection is a child; the selected item comes first.
    w.child.selection().addToMulti(text);
    // Adding to the multiple selection does not update the children by itself; selectionChanged
    // must be called afterwards.
    w.child.selectionChanged();
    ASSERT_EQ(canvas->childCount(), 2);
    EXPECT_EQ(canvas->child(0)->text(QAccessible::Name), "Picture 'The quay'");
    EXPECT_EQ(canvas->child(1)->text(QAccessible::Name), "Graphic text 'Harbour Bakery'");

    // Moving the box moves its extents; a deleted box leaves no child behind.
    QTest::keyClick(w.child.canvas, Qt::Key_Escape);
    // Escape clears the selection, leaving the canvas with no children.
    EXPECT_EQ(canvas->childCount(), 0);
    QTest::keyClick(w.child.canvas, Qt::Key_Tab);
    // The right arrow nudges the selected box by one pixel, so its place changes from 20 to 21.
    QTest::keyClick(w.child.canvas, Qt::Key_Right);
    EXPECT_EQ(canvas->child(0)->text(QAccessible::Description), "120 by 40 at 21, 12");
    QTest::keyClick(w.child.canvas, Qt::Key_Delete);
    EXPECT_EQ(canvas->childCount(), 0);
}
