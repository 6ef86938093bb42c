/*
 * Tests for building a document: object IDs from the clock, page numbering and defaults, copying a
 * master page's objects and settings onto a page, and rebuilding master links from stored IDs.
 * Also covered are objects made from a mouse drag or a guide point, deep copies of tables, and the
 * object kinds that makeObject knows. Pages are created through addPage with Preferences, and
 * objects through createObjectFromDrag or makeObject.
 */
#include "model/ObjectCreation.h"
#include "model/ObjectId.h"
#include "model/PageObjects.h"
#include "model/Pages.h"
#include "model/UniqueIds.h"
#include "settings/Preferences.h"

#include <gtest/gtest.h>

using namespace brevora;

TEST(ObjectId, SumsTheDateAndTimeTerms)
{
    const QDateTime t(QDate(2004, 3, 17), QTime(14, 25, 36, 789));
    // Each field is weighted by a power of ten: 789 + 360 + 2500 + 14000 + 170000 + 300000 +
    // 2004000000 = 2004487649.
    EXPECT_EQ(objectIdFrom(t), 789 + 10 * 36 + 100 * 25 + 1000 * 14 + 10000 * 17 + 100000 * 3 + 1000000 * 2004);
}

TEST(Pages, NumberingOfPagesAndMasterPages)
{
    Document doc;
    Preferences prefs;
    for (int i = 0; i < 3; ++i)
        addPage(doc, false, prefs);
    addPage(doc, true, prefs);
    addPage(doc, true, prefs);

    std::vector<int> numbers;
    std::vector<bool> masters;
    for (PageHeaderList* p : doc.pages) {
        numbers.push_back(p->pageNumber);
        masters.push_back(p->master);
    }
    // Masters are stored first, the second one (-1) ahead of the first (0), and the ordinary pages
    // follow as 1 to 3.
    EXPECT_EQ(numbers, (std::vector<int>{-1, 0, 1, 2, 3}));
    EXPECT_EQ(masters, (std::vector<bool>{true, true, false, false, false}));
    // Index 2 is the first ordinary page, and its title, file name, path, width and dirty flag
    // show addPage's defaults.
    PageHeaderList* first = doc.pages.at(2);
    EXPECT_EQ(first->title, "page 1");
    EXPECT_EQ(first->fileName, "page1.html");
    EXPECT_EQ(first->path, "[site]");
    EXPECT_EQ(first->pageW, 640);
    EXPECT_EQ(first->dirty, 1);
    // Each page gets its own pageID.
    EXPECT_NE(doc.pages.at(2)->pageID, doc.pages.at(3)->pageID);
}

TEST(Pages, NamedPageTakesTheExtension)
{
    Document doc;
    Preferences prefs;
    prefs.defExt = ".aspx";
    prefs.defEncoding = 5;
    // The given name becomes the title and also the file stem, with prefs.defExt added; the
    // encoding comes from prefs.defEncoding.
    PageHeaderList* p = addPage(doc, false, prefs, std::string("contact"));
    EXPECT_EQ(p->title, "contact");
    EXPECT_EQ(p->fileName, "contact.aspx");
    EXPECT_EQ(p->encoding, 5);
}

TEST(Pages, ApplyMasterCopiesObjectsAndSettingsWithLinks)
{
    Document doc;
    Preferences prefs;
    PageHeaderList* master = addPage(doc, true, prefs);
    PageHeaderList* page = addPage(doc, false, prefs);
    PageObjectBase* line = createObjectFromDrag(doc, *master, kLineBox, 10, 10, 110, 12, 1.0, prefs);
    auto* text = static_cast<GraphicTextBox*>(createObjectFromDrag(doc, *master, kGraphicTextBox, 0, 0, 50, 50, 1.0, prefs));
    text->text = "Header";
    text->linkList = {"Header=http://example.com/"};
    master->bgColor = 0x123456;
    master->metaTags = {"author=me"};
    master->markup[kBeforeHTML] = "<!-- before -->";
    master->markup[kAfterHTML] = "<!-- after -->";
    // changed is cleared first, so the check at the end shows that applyMasterPage sets it.
    page->changed = false;

    applyMasterPage(doc, *master, *page);

    ASSERT_EQ(page->objects.count(), 2);
    EXPECT_EQ(page->objectCount, 2);
    // The copies keep the master's order: the line is at the head and the text box at the tail.
    PageObjectBase* copy = page->objects.tail();
    EXPECT_EQ(copy->masterObjectId, text->objID);
    EXPECT_EQ(copy->masterObject, text);
    // The copy has its own ID and links to its source both by masterObjectId and by pointer.
    EXPECT_NE(copy->objID, text->objID);
    EXPECT_FALSE(copy->onMaster);
    // The copy takes the text box's link list along with its other fields.
    EXPECT_EQ(as<GraphicTextBox>(copy)->linkList, text->linkList);
    EXPECT_EQ(page->objects.head()->masterObjectId, line->objID);
    EXPECT_EQ(page->bgColor, 0x123456);
    EXPECT_EQ(page->metaTags, master->metaTags);
    EXPECT_EQ(page->markup[kBeforeHTML], "<!-- before -->");
    EXPECT_EQ(page->markup[kAfterHTML], "") << "only the first markup string is copied";
    EXPECT_TRUE(page->changed);
}

TEST(Pages, CopyOntoAMasterPageLiesOnIt)
{
    Document doc;
    Preferences prefs;
    PageHeaderList* page = addPage(doc, false, prefs);
    PageHeaderList* master = addPage(doc, true, prefs);
    PageObjectBase* o = createObjectFromDrag(doc, *page, kFormButton, 0, 0, 80, 20, 1.0, prefs);
    o->useMasterSettings = false;
    UniqueIds ids(doc);
    // A copy placed on a master page is marked onMaster and has useMasterSettings set again, even
    // though the source had it off. It gets no master link.
    PageObjectBase* copy = copyObjectOntoPage(*o, *page, *master, ids);
    EXPECT_TRUE(copy->onMaster);
    EXPECT_TRUE(copy->useMasterSettings);
    EXPECT_EQ(copy->masterObjectId, 0);
    EXPECT_EQ(copy->masterObject, nullptr);
}

TEST(Pages, ResolveLinksRebuildsAndClearsDanglingMasterIDs)
{
    Document doc;
    Preferences prefs;
    PageHeaderList* b = addPage(doc, true, prefs);
    PageHeaderList* a = addPage(doc, true, prefs);
    PageHeaderList* p1 = addPage(doc, false, prefs);
    PageHeaderList* p2 = addPage(doc, false, prefs);
    PageObjectBase* mo = createObjectFromDrag(doc, *b, kLineBox, 0, 0, 10, 2, 1.0, prefs);
    PageObjectBase* po = createObjectFromDrag(doc, *p1, kLineBox, 0, 0, 10, 2, 1.0, prefs);
    // Only IDs are set here and the pointers are left null, so resolveLinks must rebuild them from
    // the IDs.
    po->masterObjectId = mo->objID;
    p1->masterPageID = b->pageID;
    // No page has this ID, so resolveLinks resets it to 0.
    p2->masterPageID = 12345;
    (void)a;

    resolveLinks(doc);
    EXPECT_EQ(po->masterObject, mo);
    EXPECT_EQ(p1->masterPage, b);
    EXPECT_EQ(p2->masterPage, nullptr);
    EXPECT_EQ(p2->masterPageID, 0);
    // mo lies on master page b, and it ends up marked onMaster.
    EXPECT_TRUE(mo->onMaster);
}

TEST(ObjectCreation, DragGeometryAndKindDefaults)
{
    Document doc;
    // The page is not in the document, and objects can still be created on it.
    PageHeaderList page;
    Preferences prefs;
    prefs.defFont = "Verdana";
    prefs.defFontSize = 18;
    prefs.defTxtPublish = kExportGIF;

    // Drag coordinates are divided by the scale and truncated: 15/2 = 7.5 gives 7, and 25/2 = 12.5
    // gives 12.
    auto* t = as<GraphicTextBox>(createObjectFromDrag(doc, page, kGraphicTextBox, 15, 25, 216, 126, 2.0, prefs));
    ASSERT_TRUE(t);
    EXPECT_EQ(t->bBoxL, 7);
    EXPECT_EQ(t->bBoxT, 12);
    EXPECT_EQ(t->bBoxW, 100); // trunc(108 - 7.5)
    EXPECT_EQ(t->bBoxH, 50);  // trunc(63 - 12.5)
    // Font, size and export format come from the preferences.
    EXPECT_EQ(t->fontName, "Verdana");
    EXPECT_EQ(t->fontSize, 18);
    EXPECT_EQ(t->expformat, kExportGIF);

    // The trailing true gives the radio-button form of the check box, in group "RadioGroup1".
    auto* radio = as<FormCheckBox>(createObjectFromDrag(doc, page, kFormCheckBox, 0, 0, 20, 20, 1.0, prefs, true));
    EXPECT_EQ(radio->name, "RadioGroup1");
    EXPECT_EQ(radio->text, "Radio button");
    EXPECT_EQ(radio->checkKind, kRadioButton);
    // The number in "item 2" matches the radio's place as the second object on the page, and
    // "Button 4" matches the button as the fourth.
    EXPECT_EQ(radio->value, "item 2");

    auto* area = as<FormTextArea>(createObjectFromDrag(doc, page, kFormTextArea, 0, 0, 200, 100, 1.0, prefs));
    // A 200 by 100 drag yields 6 rows and 26 columns.
    EXPECT_EQ(area->rows, 6);
    EXPECT_EQ(area->columns, 26);
    auto* button = as<FormButton>(createObjectFromDrag(doc, page, kFormButton, 0, 0, 80, 20, 1.0, prefs));
    EXPECT_EQ(button->value, "Button 4");
    // objectCount counts all four objects, and the newest is at the tail.
    EXPECT_EQ(page.objectCount, 4);
    EXPECT_EQ(page.objects.tail(), button);
}

TEST(ObjectCreation, GuidesFromAPoint)
{
    Document doc;
    PageHeaderList page;
    // x is 0, so the guide is horizontal at y = 51 / 0.5 = 102. It spans the 840 page width and is
    // 2 high.
    auto* h = as<Guide>(createGuide(doc, page, 0, 51, 0.5, 840, 680));
    EXPECT_EQ(h->orientation, kGuideHorizontal);
    EXPECT_EQ(h->bBoxT, 102);
    EXPECT_EQ(h->bBoxW, 840);
    EXPECT_EQ(h->bBoxH, 2);
    // y is 0, so the guide is vertical at x = 30 and spans the full 680 height.
    auto* v = as<Guide>(createGuide(doc, page, 30, 0, 1.0, 840, 680));
    EXPECT_EQ(v->orientation, kGuideVertical);
    EXPECT_EQ(v->bBoxL, 30);
    EXPECT_EQ(v->bBoxH, 680);
    // Neither coordinate is 0, so no guide is made and the result is nullptr.
    EXPECT_EQ(createGuide(doc, page, 3, 4, 1.0, 840, 680), nullptr);
}

TEST(PageObjects, TableCopyIsDeep)
{
    TableBox t;
    t.rows = 2;
    t.columns = 3;
    t.cells.resize(6);
    t.cell(1, 2)->text.text = "last";
    t.cell(1, 2)->text.linkList = {"last=#RefID1"};
    t.cell(0, 0)->picture.pictureID = 42;

    // The original is changed after copying, which shows that the cells' text and links were
    // copied, not shared.
    auto copy = copyObject(t);
    auto* c = as<TableBox>(copy.get());
    ASSERT_TRUE(c);
    ASSERT_EQ(c->cells.size(), 6u);
    t.cell(1, 2)->text.text = "changed";
    EXPECT_EQ(c->cell(1, 2)->text.text, "last");
    EXPECT_EQ(c->cell(1, 2)->text.linkList, std::vector<std::string>{"last=#RefID1"});
    EXPECT_EQ(c->cell(0, 0)->picture.pictureID, 42);
    // Row 2 lies outside a 2-row table, so the result is nullptr.
    EXPECT_EQ(c->cell(2, 0), nullptr);
}

TEST(PageObjects, EveryKindConstructsWithItsCode)
{
    // makeObject returns null for codes that isKnownKind rejects, such as 10; every other code
    // builds an object with that objType.
    for (int code = 0; code <= 15; ++code) {
        auto o = makeObject(code);
        EXPECT_EQ(bool(o), isKnownKind(code)) << code;
        if (o) {
            EXPECT_EQ(o->objType, code);
            EXPECT_STRNE(kindTraceName(code), "");
        }
    }
    EXPECT_FALSE(isKnownKind(10));
    // Default background colours differ by kind: -1 for a table and 0 for a line.
    EXPECT_EQ(TableBox().bgclr, -1);
    EXPECT_EQ(LineBox().bgclr, 0);
    EXPECT_EQ(HtmlTextBox().html, "<html><head></head><body style=\"margin:0px;\"></body></html>");
}
