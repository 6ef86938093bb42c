// The undo record: one level, the fields it keeps per kind, deletions it owns, and the
// cases where the object it names has gone or changed its links since.
#include "model/ObjectCreation.h"
#include "model/ObjectDeletion.h"
#include "model/PageObjects.h"
#include "model/Pages.h"
#include "model/Undo.h"
#include "model/UniqueIds.h"
#include "settings/Preferences.h"

#include <gtest/gtest.h>

using namespace brevora;

namespace {

// A document with two ordinary pages, the preferences they were made with, and one undo record
// shared by every step of a test.
struct Doc {
    Doc()
    {
        // Ordinary pages are made with false here, as master pages in this file are made with
        // true.
        page = addPage(doc, false, prefs);
        other = addPage(doc, false, prefs);
    }
    // Makes an object of the given kind by a drag from (x, 10) to (x + 100, 60) at scale 1.0, on
    // the given page or else the first one, so a box made with the default x has bBoxL 10.
    PageObjectBase* box(std::int32_t kind, PageHeaderList* on = nullptr, int x = 10)
    {
        return createObjectFromDrag(doc, on ? *on : *page, kind, x, 10, x + 100, 60, 1.0, prefs);
    }
    Document doc;
    Preferences prefs;
    PageHeaderList* page = nullptr;
    PageHeaderList* other = nullptr;
    Undo undo;
};

} // namespace

TEST(Undo, ModifyPutsTheCapturedFieldsBackOnceAndOnlyTheLastCapture)
{
    Doc d;
    auto* text = as<GraphicTextBox>(d.box(kGraphicTextBox));
    // The first capture holds the box as dragged; the move that follows is lost to undo once the
    // next capture replaces it.
    d.undo.capture(text);
    text->bBoxL = 300;
    text->bBoxT = 200;
    text->bBoxW = 7;
    text->bBoxH = 9;
    // A later capture replaces the move: only the colour change comes back.
    d.undo.capture(text);
    text->bgclr = 0x0000FF;
    text->text = "changed";
    // Undo reports the object it wrote and the page it was done on.
    Undo::Result r = d.undo.undo(d.doc, *d.page);
    EXPECT_EQ(r.object, text);
    EXPECT_EQ(r.page, d.page);
    // The colour and text come back from the second capture, taken while the colour was still
    // kNoColour and the text empty, while the geometry keeps the values set after the first
    // capture.
    EXPECT_EQ(text->bgclr, kNoColour);
    EXPECT_EQ(text->text, "");
    EXPECT_EQ(text->bBoxL, 300);
    EXPECT_EQ(text->bBoxW, 7);
    // One level only: undoing empties the record.
    EXPECT_FALSE(d.undo.available());
    // Undo twice: the second does nothing.
    text->bgclr = 0x00FF00;
    // With the record empty, undo returns a null object and leaves the box as it stands.
    EXPECT_EQ(d.undo.undo(d.doc, *d.page).object, nullptr);
    EXPECT_EQ(text->bgclr, 0x00FF00);
}

TEST(Undo, AMoveComesBackExactly)
{
    Doc d;
    PageObjectBase* o = d.box(kPictureBox);
    // The rectangle as left, top, right and bottom, which is also the form rectangle() reports.
    const Rect4 before{o->bBoxL, o->bBoxT, o->bBoxL + o->bBoxW, o->bBoxT + o->bBoxH};
    d.undo.capture(o);
    EXPECT_EQ(d.undo.rectangle(), before);
    o->bBoxL += 33;
    o->bBoxT -= 12;
    o->bBoxW = 1;
    o->bBoxH = 2;
    d.undo.undo(d.doc, *d.page);
    EXPECT_EQ((Rect4{o->bBoxL, o->bBoxT, o->bBoxL + o->bBoxW, o->bBoxT + o->bBoxH}), before);
}

// Which kinds get their own fields back besides the fields common to all kinds.
TEST(Undo, KindsWithoutKindSnapshotGetOnlyTheirCommonFieldsBack)
{
    struct Case {
        std::int32_t kind;
        bool kindFields;
    };
    for (const Case& k : {Case{kGraphicTextBox, true}, Case{kPictureBox, true}, Case{kFormButton, true},
                          Case{kFormCheckBox, true}, Case{kFormTextField, true}, Case{kFormTextArea, true},
                          Case{kMediaBox, true}, Case{kHotSpot, true}, Case{kTableBox, false},
                          Case{kFormList, false}, Case{kLineBox, false}, Case{kHtmlTextBox, false}}) {
        SCOPED_TRACE(k.kind);
        EXPECT_EQ(undoKeepsKindFields(k.kind), k.kindFields);
    }
    Doc d;
    // An HTML box is a kind without its own snapshot: its position comes back to x 10, its html
    // text keeps the later value.
    auto* html = as<HtmlTextBox>(d.box(kHtmlTextBox));
    html->html = "<p>before</p>";
    d.undo.capture(html);
    html->html = "<p>after</p>";
    html->bBoxL = 400;
    d.undo.undo(d.doc, *d.page);
    EXPECT_EQ(html->bBoxL, 10);
    EXPECT_EQ(html->html, "<p>after</p>");
}

TEST(Undo, ModifyKeepsTheObjectsIdentityAndLinksAsTheyAreNow)
{
    Doc d;
    PageHeaderList* master = addPage(d.doc, true, d.prefs);
    PageObjectBase* item = d.box(kFormButton, master);
    // Applying the master page puts a copy of the master item on the ordinary page, at the end of
    // its list, linked back to the item.
    applyMasterPage(d.doc, *master, *d.page);
    PageObjectBase* copy = d.page->objects.tail();
    ASSERT_EQ(copy->masterObject, item);
    d.undo.capture(copy);
    copy->bBoxL = 222;
    // Meanwhile the copy was unlinked from its master (its master went away).
    copy->masterObject = nullptr;
    copy->masterObjectId = 0;
    // Kept to show that undo leaves the ID alone as well.
    const std::int32_t id = copy->objID;
    d.undo.undo(d.doc, *d.page);
    // The rectangle is restored to x 10, while the master link, its ID, the object's own ID and
    // the onMaster flag all stay as they were just before undo.
    EXPECT_EQ(copy->bBoxL, 10);
    EXPECT_EQ(copy->masterObject, nullptr);
    EXPECT_EQ(copy->masterObjectId, 0);
    EXPECT_EQ(copy->objID, id);
    EXPECT_FALSE(copy->onMaster);
}

TEST(Undo, AnObjectThatLeftTheDocumentIsNeverWritten)
{
    Doc d;
    PageObjectBase* o = d.box(kGraphicTextBox, d.other);
    d.undo.capture(o);
    // The page goes, and the object with it, without the record being told.
    std::unique_ptr<PageHeaderList> gone = d.doc.pages.remove(d.other);
    gone.reset();
    // The record looks its object up in the document, finds nothing, and so writes nothing,
    // empties itself and adds nothing to the page shown.
    EXPECT_EQ(d.undo.liveObject(d.doc), nullptr);
    EXPECT_EQ(d.undo.undo(d.doc, *d.page).object, nullptr);
    EXPECT_FALSE(d.undo.available());
    EXPECT_EQ(d.page->objects.count(), 0);
}

TEST(Undo, ADeletedObjectComesBackOnTopOfThePageShown)
{
    Doc d;
    PageObjectBase* line = d.box(kLineBox);
    d.box(kGraphicTextBox);
    // deleteObject returns the pages it changed and leaves the removed object to the undo record.
    const std::vector<PageHeaderList*> changed = deleteObject(d.doc, *d.page, *line, d.undo);
    EXPECT_EQ(changed, std::vector<PageHeaderList*>{d.page});
    EXPECT_EQ(d.page->objects.count(), 1);
    // objectCount is kept equal to the length of the object list.
    EXPECT_EQ(d.page->objectCount, 1);
    ASSERT_TRUE(d.undo.available());
    EXPECT_EQ(d.undo.operation(), UndoOperation::Delete);
    Undo::Result r = d.undo.undo(d.doc, *d.page);
    EXPECT_EQ(r.object, line);
    EXPECT_EQ(d.page->objects.tail(), line);
    EXPECT_EQ(d.page->objectCount, d.page->objects.count());

    // Deleted here, undone on another page: it lands there, on top.
    deleteObject(d.doc, *d.page, *line, d.undo);
    d.box(kGraphicTextBox, d.other);
    r = d.undo.undo(d.doc, *d.other);
    EXPECT_EQ(r.page, d.other);
    EXPECT_EQ(d.other->objects.tail(), line);
    // Two objects: the text box made just before, and the restored line on top of it.
    EXPECT_EQ(d.other->objectCount, 2);
    EXPECT_EQ(d.page->objects.count(), 1);
}

TEST(Undo, AMasterItemTakesItsCopiesAndBringsThemBackOnlyOnItsOwnMasterPage)
{
    Doc d;
    PageHeaderList* master = addPage(d.doc, true, d.prefs);
    PageObjectBase* item = d.box(kGraphicTextBox, master);
    // A line at x 300 goes first, so after the master is applied the copy sits at index 1, and the
    // line made at x 400 lands at index 2.
    d.box(kLineBox, d.page, 300);
    applyMasterPage(d.doc, *master, *d.page);
    applyMasterPage(d.doc, *master, *d.other);
    d.box(kLineBox, d.page, 400); // in front of the copy
    PageObjectBase* copy = d.page->objects.at(1);
    ASSERT_EQ(copy->masterObject, item);
    ASSERT_EQ(d.page->objects.count(), 3);

    // Deleting a master item also removes its copies: the master page and both ordinary pages
    // count as changed, and the second ordinary page, which held only the copy, is left empty.
    std::vector<PageHeaderList*> changed = deleteObject(d.doc, *master, *item, d.undo);
    EXPECT_EQ(changed.size(), 3u);
    EXPECT_EQ(d.page->objects.count(), 2);
    EXPECT_EQ(d.other->objects.count(), 0);
    EXPECT_EQ(d.page->objectCount, 2);

    // Back on the master page: the copies come back where they were, linked again.
    Undo::Result r = d.undo.undo(d.doc, *master);
    EXPECT_EQ(r.object, item);
    EXPECT_EQ(r.others.size(), 2u);
    ASSERT_EQ(d.page->objects.count(), 3);
    EXPECT_EQ(d.page->objects.at(1), copy);
    EXPECT_EQ(copy->masterObject, item);
    EXPECT_EQ(copy->masterObjectId, item->objID);
    EXPECT_EQ(d.other->objects.count(), 1);
    EXPECT_EQ(d.page->objectCount, 3);

    // Undone on an ordinary page: the item becomes an ordinary box, its copies stay gone.
    deleteObject(d.doc, *master, *item, d.undo);
    // Undone on an ordinary page the item lands there as an ordinary box, so that page gains one
    // object while the first page keeps its two lines without the copy.
    r = d.undo.undo(d.doc, *d.other);
    EXPECT_EQ(r.object, item);
    EXPECT_TRUE(r.others.empty());
    EXPECT_FALSE(item->onMaster);
    EXPECT_EQ(item->masterObject, nullptr);
    EXPECT_EQ(d.page->objects.count(), 2);
    EXPECT_EQ(d.other->objects.count(), 1);
}

TEST(Undo, ADeletionUndoneOnAMasterPageFollowsItsRules)
{
    Doc d;
    PageHeaderList* master = addPage(d.doc, true, d.prefs);
    PageObjectBase* o = d.box(kFormButton);
    o->useMasterSettings = false;
    deleteObject(d.doc, *d.page, *o, d.undo);
    // Restored onto a master page, the button is made a master item: onMaster and
    // useMasterSettings are set, whatever it had before, and it gets no master link.
    d.undo.undo(d.doc, *master);
    EXPECT_TRUE(o->onMaster);
    EXPECT_TRUE(o->useMasterSettings);
    EXPECT_EQ(o->masterObjectId, 0);
}

TEST(UniqueIds, NeverHandsOutAnIdTheDocumentHolds)
{
    Doc d;
    PageObjectBase* o = d.box(kPictureBox);
    // The probe only supplies the ID the generator would give next; that ID and the two after it
    // are then given to an object, its picture and a named colour, and a second generator built on
    // the same document must skip all three.
    UniqueIds probe(d.doc);
    // Whatever the clock says now is taken by an object, a picture and a colour.
    const std::int32_t now = probe.next();
    o->objID = now;
    as<PictureBox>(o)->pictureID = now + 1;
    auto colour = std::make_unique<NamedColour>();
    colour->refID = now + 2;
    d.doc.colours.append(std::move(colour));
    UniqueIds ids(d.doc);
    std::vector<std::int32_t> taken;
    for (int i = 0; i < 50; ++i)
        taken.push_back(ids.next());
    for (std::int32_t id : taken) {
        EXPECT_NE(id, now);
        EXPECT_NE(id, now + 1);
        EXPECT_NE(id, now + 2);
        // Each of the fifty IDs appears once among them.
        EXPECT_EQ(std::count(taken.begin(), taken.end(), id), 1);
    }
    // Pages and copies made in a row get different IDs without waiting.
    PageHeaderList* master = addPage(d.doc, true, d.prefs);
    // Twenty lines on a master page, then copied to the second page in one call, so many IDs are
    // handed out in quick succession.
    for (int i = 0; i < 20; ++i)
        d.box(kLineBox, master);
    applyMasterPage(d.doc, *master, *d.other);
    std::vector<std::int32_t> ids2;
    d.doc.forEachObject([&](const PageHeaderList&, const PageObjectBase& x) { ids2.push_back(x.objID); });
    std::sort(ids2.begin(), ids2.end());
    // With the IDs sorted, any duplicate would sit next to its twin; adjacent_find finding none
    // proves every object ID in the document is distinct.
    EXPECT_EQ(std::adjacent_find(ids2.begin(), ids2.end()), ids2.end());
}
