/*
 * Checks the colour and style lists of a document: adding with name checks, lookup by name,
 * editing, deleting and pushing a style to the boxes that use it. Refusals are reported through a
 * RecordingMessenger, whose captions and texts the tests compare word for word. Deleting asks a
 * chooser callback for a replacement, where -1 cancels, and editing, deleting and pushing call an
 * optional callback with the page and box before each box changes. The system colours None, Black,
 * White, Red, Green and Blue are not in the document's colour list but are looked up and offered
 * beside it.
 */
#include "model/Colours.h"
#include "model/ObjectCreation.h"
#include "model/PageObjects.h"
#include "model/Pages.h"
#include "model/TableBox.h"
#include "recording_messenger.h"
#include "settings/Preferences.h"

#include <gtest/gtest.h>

using namespace brevora;
using brevora::test::RecordingMessenger;

namespace {

// A page and two named colours, "Sky" (the first) and "Sea".
class ColourDeletion : public ::testing::Test {
protected:
    // Members start in this order: the page needs doc and prefs, the colours need ui, and sky is
    // looked up only after both adds; && skips Sea if Sky fails.
    Document doc;
    Preferences prefs;
    RecordingMessenger ui;
    PageHeaderList* page = addPage(doc, false, prefs);
    const bool added = addColour(doc, "Sky", 0xFFCC99, ui) && addColour(doc, "Sea", 0x996600, ui);
    const std::int32_t sky = colourRefIDByName(doc, "Sky");
};

// The exact text shown for "white" and for "Teal" after "teal", names that are already taken.
const char* kDuplicateColour = "Could not save color because a color with this name already "
                               "exists. Please try again using a different name";
}

TEST(Colours, AddRefusesEmptyAndDuplicateNames)
{
    Document doc;
    RecordingMessenger ui;
    EXPECT_FALSE(addColour(doc, "", 1, ui));
    // A system name in other case counts as taken.
    EXPECT_FALSE(addColour(doc, "white", 1, ui));
    EXPECT_TRUE(addColour(doc, "teal", 0x808000, ui));
    EXPECT_FALSE(addColour(doc, "Teal", 0x808000, ui));
    ASSERT_EQ(ui.messages.size(), 3u);
    EXPECT_EQ(ui.messages[0].text,
              "Color could not be added. There was no name specified for the new color.");
    EXPECT_EQ(ui.messages[1].text, kDuplicateColour);
    EXPECT_EQ(ui.messages[2].caption, "Save Color");
    // Only teal is stored; the system colours live outside this list.
    EXPECT_EQ(doc.colours.count(), 1);
}

TEST(Colours, LookupByName)
{
    Document doc;
    RecordingMessenger ui;
    addColour(doc, "Sky", 0xFFCC99, ui);
    const std::int32_t sky = doc.colours.head()->refID;
    // System names match in any case and give -1 for None and 0 to 4 for the rest; a stored colour
    // needs its exact case, and "sky" or an unknown name gives 0, the same as Black.
    const std::pair<const char*, std::int32_t> cases[] = {
        {"none", -1}, {"BLACK", 0}, {"White", 1}, {"red", 2}, {"Green", 3}, {"blue", 4},
        {"Sky", sky}, {"sky", 0}, {"Unknown", 0},
    };
    for (const auto& [name, ref] : cases)
        EXPECT_EQ(colourRefIDByName(doc, name), ref) << name;
}

TEST(Colours, EditRecoloursFillsAndBordersOfBoxesAndCells)
{
    Document doc;
    Preferences prefs;
    RecordingMessenger ui;
    PageHeaderList* page = addPage(doc, false, prefs);
    addColour(doc, "Sky", 0xFFCC99, ui);
    addColour(doc, "Sky", 0x111111, ui); // refused: a taken name
    addColour(doc, "Sea", 0x996600, ui);
    NamedColour& sky = *doc.colours.head();
    auto* text = as<GraphicTextBox>(createObjectFromDrag(doc, *page, kGraphicTextBox, 0, 0, 5, 5, 1, prefs));
    text->bgclrRefID = sky.refID;
    text->brdclrRefID = sky.refID;
    text->textColor = 0xFFCC99;
    text->textColorRefID = sky.refID;
    auto table = std::make_unique<TableBox>();
    table->rows = 1;
    table->columns = 2;
    table->cells.resize(2);
    table->cells[1].bgclrRefID = sky.refID;
    table->cells[1].picture.brdclrRefID = sky.refID;
    TableBox* t = static_cast<TableBox*>(page->objects.append(std::move(table)));
    PageObjectBase* other = createObjectFromDrag(doc, *page, kLineBox, 0, 0, 5, 5, 1, prefs);
    // The page background also uses Sky, yet must keep its value after the edit.
    page->bgColorRefID = sky.refID;
    page->bgColor = 0xFFCC99;

    std::vector<PageObjectBase*> touched;
    // Called with each box before editColour changes it; it must get the page the box sits on.
    const auto before = [&](PageHeaderList& p, PageObjectBase& o) {
        EXPECT_EQ(&p, page);
        touched.push_back(&o);
    };
    // "Sea" is taken, but a rename is not checked.
    EXPECT_TRUE(editColour(doc, sky, "Sea", 0x00AA00, before, ui));
    EXPECT_EQ(sky.name, "Sea");
    EXPECT_EQ(text->bgclr, 0x00AA00);
    EXPECT_EQ(text->brdclr, 0x00AA00);
    EXPECT_EQ(text->textColor, 0xFFCC99) << "text colours keep their value";
    EXPECT_EQ(page->bgColor, 0xFFCC99) << "page colours keep their value";
    EXPECT_EQ(t->cells[1].bgclr, 0x00AA00);
    EXPECT_EQ(t->cells[1].picture.brdclr, 0x00AA00);
    // The other cell does not use Sky and keeps its white fill.
    EXPECT_EQ(t->cells[0].bgclr, kWhite);
    // Only boxes that use the colour reach the callback, the text box and the table once each, not
    // the line box.
    EXPECT_EQ(touched, (std::vector<PageObjectBase*>{text, t}));
    (void)other;

    // A colour that carries a system name (from an older file) cannot be edited.
    NamedColour* red = doc.colours.append(std::make_unique<NamedColour>());
    red->name = "red";
    EXPECT_FALSE(editColour(doc, *red, "Crimson", 5, before, ui));
    EXPECT_EQ(red->name, "red");
    EXPECT_EQ(ui.messages.back().caption, "Edit Color");
    EXPECT_EQ(ui.messages.back().text, "System colors Red, Green, Blue, White, Black and None can not be edited.");
}

TEST_F(ColourDeletion, ReplacesBackgroundsOnly)
{
    PageObjectBase* filled = createObjectFromDrag(doc, *page, kLineBox, 0, 0, 5, 5, 1, prefs);
    PageObjectBase* bordered = createObjectFromDrag(doc, *page, kGraphicTextBox, 0, 0, 5, 5, 1, prefs);
    filled->bgclr = 0xFFCC99;
    filled->bgclrRefID = sky;
    bordered->brdclr = 0xFFCC99;
    bordered->brdclrRefID = sky;

    std::vector<ColourChoice> offered;
    // Records the choices offered and answers with an index into them.
    auto pickSea = [&](const std::vector<ColourChoice>& choices) {
        offered = choices;
        return 6; // the first named colour after the six system colours: Sea
    };
    EXPECT_TRUE(deleteColour(doc, *doc.colours.head(), pickSea, nullptr, ui));
    // Six system colours and then Sea; Sky, the colour being deleted, is not offered, and index 4
    // is Green.
    ASSERT_EQ(offered.size(), 7u);
    EXPECT_EQ(offered[4].name, "Green");
    EXPECT_EQ(offered[4].value, 0x008000);
    EXPECT_EQ(offered[6].name, "Sea");
    EXPECT_EQ(filled->bgclr, 0x996600);
    EXPECT_EQ(filled->bgclrRefID, colourRefIDByName(doc, "Sea"));
    EXPECT_EQ(bordered->brdclrRefID, sky) << "border references keep their now unknown RefID";
    // Only Sea is left.
    EXPECT_EQ(doc.colours.count(), 1);
}

TEST_F(ColourDeletion, ReplacesTheFillOfTableCellsAndTheirPictures)
{
    auto* table = as<TableBox>(createObjectFromDrag(doc, *page, kTableBox, 0, 0, 50, 50, 1, prefs));
    ASSERT_NE(table, nullptr);
    table->cells.resize(2);
    table->cells[1].bgclr = 0xFFCC99;
    table->cells[1].bgclrRefID = sky;
    table->cells[0].picture.bgclrRefID = sky;
    int asked = 0;
    std::vector<PageObjectBase*> before;
    // Counts the calls, so the test sees whether the colour was treated as in use.
    auto pickSea = [&](const std::vector<ColourChoice>&) {
        ++asked;
        return 6;
    };
    EXPECT_TRUE(deleteColour(doc, *doc.colours.head(), pickSea,
                             [&](PageHeaderList&, PageObjectBase& o) { before.push_back(&o); }, ui));
    EXPECT_EQ(asked, 1) << "a colour used only inside a table is in use";
    const std::int32_t sea = colourRefIDByName(doc, "Sea");
    EXPECT_EQ(table->cells[1].bgclr, 0x996600);
    EXPECT_EQ(table->cells[1].bgclrRefID, sea);
    // The first cell's picture fill also moves to Sea, though that cell's own fill never used Sky.
    EXPECT_EQ(table->cells[0].picture.bgclrRefID, sea);
    EXPECT_EQ(before, std::vector<PageObjectBase*>{table});
}

TEST_F(ColourDeletion, UsedOnlyAsBorderAsksNothingAndCancelKeepsAll)
{
    PageObjectBase* o = createObjectFromDrag(doc, *page, kGraphicTextBox, 0, 0, 5, 5, 1, prefs);
    o->brdclrRefID = colourRefIDByName(doc, "Sky");
    int asked = 0;
    auto cancel = [&](const std::vector<ColourChoice>&) {
        ++asked;
        return -1;
    };
    // A colour used only for a border needs no replacement, so the chooser is not asked and Sky is
    // simply removed.
    EXPECT_TRUE(deleteColour(doc, *doc.colours.head(), cancel, nullptr, ui));
    EXPECT_EQ(asked, 0);

    // After that delete Sea is the head of the list and the only colour left.
    o->bgclrRefID = colourRefIDByName(doc, "Sea");
    o->bgclr = 0x996600;
    // -1 cancels: nothing is deleted and the box keeps its fill.
    EXPECT_FALSE(deleteColour(doc, *doc.colours.head(), cancel, nullptr, ui)) << "Cancel";
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(doc.colours.count(), 1);
    EXPECT_EQ(o->bgclr, 0x996600);
}

TEST(Styles, AddApplyAndDelete)
{
    Document doc;
    Preferences prefs;
    RecordingMessenger ui;
    PageHeaderList* page = addPage(doc, false, prefs);
    auto* t = as<GraphicTextBox>(createObjectFromDrag(doc, *page, kGraphicTextBox, 0, 0, 50, 20, 1, prefs));
    t->fontName = "Courier New";
    t->bold = true;
    t->brdsize = 3;
    // A style taken from the box copies its font, bold and border size.
    EXPECT_TRUE(addStyleFromObject(doc, "head", *t, ui));
    EXPECT_TRUE(addStyleFromObject(doc, "Head", *t, ui)) << "style names compare exactly";
    EXPECT_FALSE(addStyleFromObject(doc, "head", *t, ui));
    EXPECT_EQ(ui.messages.back().caption, "Save Style Sheet");
    // Lookup ignores surrounding spaces and gives the RefID of head, the first style; an unknown
    // name gives -1.
    EXPECT_EQ(styleRefIDByName(doc, "  head "), doc.styles.head()->refID);
    EXPECT_EQ(styleRefIDByName(doc, "missing"), -1);

    auto* other = as<GraphicTextBox>(createObjectFromDrag(doc, *page, kGraphicTextBox, 0, 0, 50, 20, 1, prefs));
    applyStyle(findStyle(doc, "head"), *other);
    EXPECT_EQ(other->fontName, "Courier New");
    EXPECT_TRUE(other->bold);
    EXPECT_EQ(other->brdsize, 3);
    EXPECT_EQ(other->styleRefID, doc.styles.head()->refID);
    // nullptr means None: the link is cleared to 0 and the looks stay.
    applyStyle(nullptr, *other);
    EXPECT_EQ(other->styleRefID, 0);
    EXPECT_EQ(other->fontName, "Courier New") << "None keeps the looks";

    // Linked again so the delete below has a user to update.
    other->styleRefID = doc.styles.head()->refID;
    std::vector<std::string> offered;
    // Index 0 of the offered names is None, so the users of the style lose their link.
    auto none = [&](const std::vector<std::string>& names) {
        offered = names;
        return 0;
    };
    EXPECT_TRUE(deleteStyle(doc, *doc.styles.head(), none, nullptr, ui));
    // The chooser gets None and the styles that remain, here only Head.
    EXPECT_EQ(offered, (std::vector<std::string>{"None", "Head"}));
    EXPECT_EQ(other->styleRefID, 0);
    EXPECT_EQ(doc.styles.count(), 1);
}

TEST(Styles, AStoredStyleNeedsANameAndARefIDOfItsOwn)
{
    Document doc;
    RecordingMessenger ui;
    // A style with no name is refused and no message is shown.
    EXPECT_FALSE(addStyle(doc, std::make_unique<StyleSheet>(), ui)) << "an empty name";
    EXPECT_TRUE(ui.messages.empty()) << "is dropped silently";
    auto s = std::make_unique<StyleSheet>();
    s->name = "Body";
    EXPECT_TRUE(addStyle(doc, std::move(s), ui));
    // The stored style gets a RefID other than 0, the value a box holds for no style.
    EXPECT_NE(doc.styles.head()->refID, 0);
}

TEST(Styles, PushGivesEveryUserTheStyleAndBlackForNoTextColour)
{
    Document doc;
    Preferences prefs;
    RecordingMessenger ui;
    PageHeaderList* one = addPage(doc, false, prefs);
    PageHeaderList* two = addPage(doc, false, prefs);
    auto s = std::make_unique<StyleSheet>();
    s->name = "Head";
    addStyle(doc, std::move(s), ui);
    StyleSheet& style = *doc.styles.head();
    auto* a = as<GraphicTextBox>(createObjectFromDrag(doc, *one, kGraphicTextBox, 0, 0, 50, 20, 1, prefs));
    auto* b = as<GraphicTextBox>(createObjectFromDrag(doc, *two, kGraphicTextBox, 0, 0, 50, 20, 1, prefs));
    auto* notUsing = as<GraphicTextBox>(createObjectFromDrag(doc, *two, kGraphicTextBox, 0, 0, 50, 20, 1, prefs));
    a->styleRefID = b->styleRefID = style.refID;
    // a holds text colour RefID 2, Red in the lookup table, to show that the push leaves it alone.
    a->textColorRefID = 2;
    style.fontName = "Courier New";
    style.fontSize = 30;
    style.bold = style.italic = true;
    // A style with no text colour, kNoColour with RefID -1, gives its users black text.
    style.textColor = kNoColour;
    style.textColorRefID = -1;
    std::vector<PageHeaderList*> pages;
    // The callback runs once for each box using the style, with its page, so one comes before two
    // and notUsing is never passed.
    pushStyle(doc, style, [&](PageHeaderList& p, PageObjectBase&) { pages.push_back(&p); });
    EXPECT_EQ(pages, (std::vector<PageHeaderList*>{one, two}));
    for (GraphicTextBox* t : {a, b}) {
        EXPECT_EQ(t->fontName, "Courier New");
        EXPECT_EQ(t->fontSize, 30);
        EXPECT_TRUE(t->bold && t->italic);
        EXPECT_EQ(t->textColor, kBlack);
    }
    EXPECT_EQ(a->textColorRefID, 2) << "the text colour keeps its RefID";
    // notUsing keeps the font it was created with.
    EXPECT_EQ(notUsing->fontName, "Arial");
}
