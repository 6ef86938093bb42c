#include "model/Colours.h"
#include "model/ObjectCreation.h"
#include "model/PageObjects.h"
#include "model/Pages.h"
#include "recording_messenger.h"
#include "settings/PreferencesClass.h"

#include <gtest/gtest.h>

using namespace brevora;
using brevora::test::RecordingMessenger;

namespace {
const char* kDuplicateColour = "Could not save color because a color with this name already "
                               "exists. Please try again using a different name";
}

TEST(Colours, AddRefusesEmptyAndDuplicateNames)
{
    Document doc;
    RecordingMessenger ui;
    EXPECT_FALSE(addColour(doc, "", 1, ui));
    EXPECT_FALSE(addColour(doc, "white", 1, ui));
    EXPECT_TRUE(addColour(doc, "teal", 0x808000, ui));
    EXPECT_FALSE(addColour(doc, "Teal", 0x808000, ui));
    ASSERT_EQ(ui.messages.size(), 3u);
    EXPECT_EQ(ui.messages[0].text,
              "Color could not be added. There was no name specified for the new color.");
    EXPECT_EQ(ui.messages[1].text, kDuplicateColour);
    EXPECT_EQ(ui.messages[2].caption, "Save Color");
    EXPECT_EQ(doc.colours.count(), 1);
}

TEST(Colours, LookupByName)
{
    Document doc;
    RecordingMessenger ui;
    addColour(doc, "Sky", 0xFFCC99, ui);
    const std::int32_t sky = doc.colours.head()->refID;
    const std::pair<const char*, std::int32_t> cases[] = {
        {"none", -1}, {"BLACK", 0}, {"White", 1}, {"red", 2}, {"Green", 3}, {"blue", 4},
        {"Sky", sky}, {"sky", 0}, {"Unknown", 0},
    };
    for (const auto& [name, ref] : cases)
        EXPECT_EQ(colourRefIDByName(doc, name), ref) << name;
}

TEST(Colours, EditOfSystemColoursIsRefused)
{
    Document doc;
    RecordingMessenger ui;
    EXPECT_FALSE(editColour(doc, "Red", 5, ui));
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].caption, "Edit Color");
}

TEST(Colours, DeleteReplacesBackgroundsOnly)
{
    Document doc;
    PreferencesClass prefs;
    RecordingMessenger ui;
    PageHeaderList* page = addPage(doc, false, prefs);
    addColour(doc, "Sky", 0xFFCC99, ui);
    addColour(doc, "Sea", 0x996600, ui);
    const std::int32_t sky = colourRefIDByName(doc, "Sky");
    PageObjectBase* filled = createObjectFromDrag(doc, *page, kLineObj, 0, 0, 5, 5, 1, prefs);
    PageObjectBase* bordered = createObjectFromDrag(doc, *page, kTextObj, 0, 0, 5, 5, 1, prefs);
    filled->bgclr = 0xFFCC99;
    filled->bgclrRefID = sky;
    bordered->brdclr = 0xFFCC99;
    bordered->brdclrRefID = sky;

    ui.choices = {6}; // the first named colour after the six system colours: Sea
    EXPECT_TRUE(deleteColour(doc, "Sky", ui));
    EXPECT_EQ(filled->bgclr, 0x996600);
    EXPECT_EQ(filled->bgclrRefID, colourRefIDByName(doc, "Sea"));
    EXPECT_EQ(bordered->brdclrRefID, sky) << "border references keep their now unknown RefID";
    EXPECT_EQ(doc.colours.count(), 1);
}

TEST(Colours, DeleteUsedOnlyAsBorderAsksNothingAndCancelKeepsAll)
{
    Document doc;
    PreferencesClass prefs;
    RecordingMessenger ui;
    PageHeaderList* page = addPage(doc, false, prefs);
    addColour(doc, "Sky", 0xFFCC99, ui);
    addColour(doc, "Sea", 0x996600, ui);
    PageObjectBase* o = createObjectFromDrag(doc, *page, kTextObj, 0, 0, 5, 5, 1, prefs);
    o->brdclrRefID = colourRefIDByName(doc, "Sky");
    EXPECT_TRUE(deleteColour(doc, "Sky", ui));
    EXPECT_TRUE(ui.questions.empty());

    o->bgclrRefID = colourRefIDByName(doc, "Sea");
    EXPECT_FALSE(deleteColour(doc, "Sea", ui)) << "Cancel";
    EXPECT_EQ(doc.colours.count(), 1);
}

TEST(Styles, AddApplyAndDelete)
{
    Document doc;
    PreferencesClass prefs;
    RecordingMessenger ui;
    PageHeaderList* page = addPage(doc, false, prefs);
    auto* t = as<TextObj>(createObjectFromDrag(doc, *page, kTextObj, 0, 0, 50, 20, 1, prefs));
    t->fontName = "Courier New";
    t->bold = true;
    t->brdsize = 3;
    EXPECT_TRUE(addStyleFromObject(doc, "head", *t, ui));
    EXPECT_TRUE(addStyleFromObject(doc, "Head", *t, ui)) << "style names compare exactly";
    EXPECT_FALSE(addStyleFromObject(doc, "head", *t, ui));
    EXPECT_EQ(ui.messages.back().caption, "Save Style Sheet");
    EXPECT_EQ(styleRefIDByName(doc, "  head "), doc.styles.head()->refID);
    EXPECT_EQ(styleRefIDByName(doc, "missing"), -1);

    auto* other = as<TextObj>(createObjectFromDrag(doc, *page, kTextObj, 0, 0, 50, 20, 1, prefs));
    EXPECT_TRUE(applyStyle(doc, "head", *other));
    EXPECT_EQ(other->fontName, "Courier New");
    EXPECT_TRUE(other->bold);
    EXPECT_EQ(other->brdsize, 3);
    EXPECT_EQ(other->styleRefID, doc.styles.head()->refID);
    EXPECT_TRUE(applyStyle(doc, "None", *other));
    EXPECT_EQ(other->styleRefID, 0);
    EXPECT_EQ(other->fontName, "Courier New") << "None keeps the looks";

    other->styleRefID = doc.styles.head()->refID;
    ui.choices = {0};
    EXPECT_TRUE(deleteStyle(doc, "head", ui));
    EXPECT_EQ(other->styleRefID, 0);
    EXPECT_EQ(doc.styles.count(), 1);
}
