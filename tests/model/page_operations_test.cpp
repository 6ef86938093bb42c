// The page list operations behind the Page menu and the page palette: numbering, listing,
// deleting, duplicating, adding with a master page and unlinking master items.
#include "model/ObjectCreation.h"
#include "model/PageObjects.h"
#include "model/PageOperations.h"
#include "model/Pages.h"
#include "model/UniqueIds.h"
#include "settings/Preferences.h"

#include <gtest/gtest.h>
#include <set>

using namespace brevora;

namespace {

// Pairs a Document with default Preferences. page() and master() both go through addPage, with
// false and true for the master flag.
struct Doc {
    Document doc;
    Preferences prefs;

    PageHeaderList* page() { return addPage(doc, false, prefs); }
    PageHeaderList* master() { return addPage(doc, true, prefs); }
    // Every box is dragged from (10,10) to (60,40) at scale 1.0, and it is a line box unless
    // another kind is given.
    PageObjectBase* box(PageHeaderList& p, std::int32_t kind = kLineBox)
    {
        return createObjectFromDrag(doc, p, kind, 10, 10, 60, 40, 1.0, prefs);
    }
    // Master pages come first in masterPagesByNumber order, then the ordinary pages; each name
    // comes from pageListName.
    std::vector<std::string> names() const
    {
        std::vector<std::string> out;
        for (const PageHeaderList* p : masterPagesByNumber(doc))
            out.push_back(pageListName(*p));
        for (const PageHeaderList* p : ordinaryPages(doc))
            out.push_back(pageListName(*p));
        return out;
    }
    // Reads the numbers in doc.pages storage order, and the tests show that this order puts master
    // pages first.
    std::vector<int> numbers() const
    {
        std::vector<int> out;
        for (const PageHeaderList* p : doc.pages)
            out.push_back(p->pageNumber);
        return out;
    }
};

// Every ID a document holds: pages, objects and table cells.
std::vector<std::int32_t> allIDs(const Document& doc)
{
    // Table cells carry their own objID, so they are gathered too and the uniqueness checks cover
    // them.
    std::vector<std::int32_t> ids;
    for (const PageHeaderList* p : doc.pages) {
        ids.push_back(p->pageID);
        for (const PageObjectBase* o : p->objects) {
            ids.push_back(o->objID);
            if (const auto* t = as<TableBox>(o))
                for (const TableCell& c : t->cells)
                    ids.push_back(c.objID);
        }
    }
    return ids;
}

} // namespace

TEST(PageOperations, UntitledPagesAreListedByNumber)
{
    Doc d;
    d.page();
    d.page();
    d.master();
    d.master();
    // With the titles cleared, pageListName has to fall back to a name built from the number.
    for (PageHeaderList* p : d.doc.pages)
        p->title.clear();
    // The first master gets 0 and the second -1, and the list stores them as -1, 0 ahead of the
    // pages; ordinary pages count from 1.
    EXPECT_EQ(d.numbers(), (std::vector<int>{-1, 0, 1, 2}));
    // A master is named by its negated number: 0 gives "Master 0" and -1 gives "Master 1". Master
    // 0 is listed first, so index 1 is the page numbered -1.
    EXPECT_EQ(d.names(), (std::vector<std::string>{"Master 0", "Master 1", "page 1", "page 2"}));
    EXPECT_EQ(masterPagesByNumber(d.doc)[1]->pageNumber, -1);
    // A title, once set, takes the place of the numbered name.
    d.doc.pages.at(3)->title = "Contact";
    EXPECT_EQ(pageListName(*d.doc.pages.at(3)), "Contact");
}

TEST(PageOperations, RenumberingClosesTheGaps)
{
    Doc d;
    for (int i = 0; i < 4; ++i)
        d.page();
    for (int i = 0; i < 3; ++i)
        d.master();
    // Numbers as an older file or an earlier deletion may have left them.
    const int stale[] = {-7, 0, -2, 1, 5, 9, 2};
    // The stale numbers are assigned in storage order, so the masters get -7, 0, -2 and the pages
    // 1, 5, 9, 2. Renumbering then yields -2..0 for the masters and 1..4 for the pages.
    int i = 0;
    for (PageHeaderList* p : d.doc.pages)
        p->pageNumber = stale[i++];
    renumberPages(d.doc);
    EXPECT_EQ(d.numbers(), (std::vector<int>{-2, -1, 0, 1, 2, 3, 4}));
    // A page added afterwards continues the numbering.
    EXPECT_EQ(d.page()->pageNumber, 5);
    EXPECT_EQ(d.master()->pageNumber, -3);
}

TEST(PageOperations, TheOnlyPageIsNotDeleted)
{
    Doc d;
    PageHeaderList* only = d.page();
    // Deleting the only page is refused: done is false and the page stays.
    const PageDeletion r = deletePage(d.doc, *only, false);
    EXPECT_FALSE(r.done);
    EXPECT_EQ(d.doc.pages.count(), 1);
    PageHeaderList stray;
    d.page();
    // The stray page is not in doc.pages, so its deletion is refused even though the document now
    // has two pages.
    EXPECT_FALSE(deletePage(d.doc, stray, false).done) << "a page of no document";
}

TEST(PageOperations, WithOneMasterAndOnePageEitherCanGo)
{
    // The first pass deletes the master page and the second the ordinary page.
    for (bool deleteMaster : {true, false}) {
        Doc d;
        PageHeaderList* page = d.page();
        PageHeaderList* master = d.master();
        const PageDeletion r = deletePage(d.doc, deleteMaster ? *master : *page, false);
        ASSERT_TRUE(r.done);
        ASSERT_EQ(d.doc.pages.count(), 1);
        // Page 1 is shown when there is one, else the first page of the list.
        EXPECT_EQ(r.show, d.doc.pages.head());
        // The page shown is whichever one survives: the ordinary page, numbered 1, or the master,
        // numbered 0.
        EXPECT_EQ(r.show->master, !deleteMaster);
        EXPECT_EQ(r.show->pageNumber, deleteMaster ? 1 : 0);
    }
}

TEST(PageOperations, DeletingAPageRenumbersAndShowsPageOne)
{
    Doc d;
    d.master();
    PageHeaderList* one = d.page();
    PageHeaderList* two = d.page();
    PageHeaderList* three = d.page();
    (void)one;
    // Deleting the middle page renumbers the rest, so three drops from 3 to 2 and the master keeps
    // 0.
    const PageDeletion r = deletePage(d.doc, *two, false);
    ASSERT_TRUE(r.done);
    EXPECT_EQ(d.numbers(), (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(three->pageNumber, 2);
    EXPECT_EQ(r.show->pageNumber, 1);
    // No master page was involved, so no page is reported as changed.
    EXPECT_TRUE(r.changed.empty());
}

TEST(PageOperations, DeletingAMasterPageUnlinksOrRemovesItsItemsEverywhere)
{
    // The first pass unlinks the master's items from the pages, and the second removes them.
    for (bool removeItems : {false, true}) {
        Doc d;
        PageHeaderList* keep = d.master();
        PageHeaderList* master = d.master();
        PageHeaderList* linked = d.page();
        PageHeaderList* other = d.page();
        // Each master gets one box, so applyMasterPage puts a linked copy on linked, from master,
        // and on other, from keep.
        PageObjectBase* item = d.box(*master);
        d.box(*keep);
        applyMasterPage(d.doc, *master, *linked);
        applyMasterPage(d.doc, *keep, *other);
        // A copy of the master's item on a page that uses another master page.
        UniqueIds ids(d.doc);
        // The copy on other still links to the deleted master's item, as the assertion below
        // shows, although other uses keep.
        PageObjectBase* stray = copyObjectOntoPage(*item, *master, *other, ids);
        PageObjectBase* own = d.box(*linked);
        ASSERT_EQ(linked->masterPage, master);
        ASSERT_EQ(stray->masterObject, item);

        // removeItems decides whether copies of the master's items are dropped or kept without
        // their link.
        const PageDeletion r = deletePage(d.doc, *master, removeItems);
        ASSERT_TRUE(r.done);
        EXPECT_EQ(linked->masterPage, nullptr);
        EXPECT_EQ(linked->masterPageID, 0);
        EXPECT_EQ(other->masterPage, keep) << "a page of another master keeps its link";
        // other is reported as well, because the stray copy on it was touched.
        EXPECT_EQ(std::set<PageHeaderList*>(r.changed.begin(), r.changed.end()),
                  (std::set<PageHeaderList*>{linked, other}));
        // Nothing left points at the deleted page's objects.
        d.doc.forEachObject([&](const PageHeaderList& p, PageObjectBase& o) {
            // The only master links left are the copies of keep's single item.
            if (o.masterObject)
                EXPECT_EQ(o.masterObject, keep->objects.head()) << p.title;
        });
        if (removeItems) {
            // objectCount has to stay in step with the object list after removal.
            EXPECT_EQ(linked->objects.count(), 1);
            EXPECT_EQ(linked->objects.head(), own);
            EXPECT_EQ(linked->objectCount, 1);
            // What is left on other is the copy from keep.
            EXPECT_EQ(other->objects.count(), 1) << "the stray copy goes too";
        } else {
            ASSERT_EQ(linked->objects.count(), 2);
            // applyMasterPage put the copy at the head, ahead of the page's own box, which was
            // added later.
            PageObjectBase* copy = linked->objects.head();
            EXPECT_EQ(copy->masterObjectId, 0);
            // An unlinked copy loses every master flag, so it now acts as an ordinary object.
            EXPECT_FALSE(copy->useMasterContent || copy->useMasterSettings || copy->onMaster);
            EXPECT_EQ(stray->masterObject, nullptr);
        }
        // The master that was kept and the two pages are numbered 0, 1, 2 with no gap.
        EXPECT_EQ(d.numbers(), (std::vector<int>{0, 1, 2}));
    }
}

TEST(PageOperations, AddPagesAppendsNumberedPagesWithTheMasterApplied)
{
    Doc d;
    d.page();
    PageHeaderList* master = d.master();
    d.box(*master, kGraphicTextBox);
    // Without a master the new pages are appended at the tail, numbered after page 1, and start
    // empty.
    const auto none = addPages(d.doc, 3, nullptr, d.prefs);
    ASSERT_EQ(none.size(), 3u);
    EXPECT_EQ(none.back(), d.doc.pages.tail());
    EXPECT_EQ(d.numbers(), (std::vector<int>{0, 1, 2, 3, 4}));
    for (PageHeaderList* p : none) {
        EXPECT_EQ(p->masterPage, nullptr);
        EXPECT_EQ(p->objects.count(), 0);
    }
    // With a master, each new page gets its own copy of the master's text box, linked back by
    // pointer and by ID.
    const auto withMaster = addPages(d.doc, 2, master, d.prefs);
    ASSERT_EQ(withMaster.size(), 2u);
    for (PageHeaderList* p : withMaster) {
        EXPECT_EQ(p->masterPage, master);
        EXPECT_EQ(p->masterPageID, master->pageID);
        ASSERT_EQ(p->objects.count(), 1);
        EXPECT_EQ(p->objects.head()->masterObject, master->objects.head());
    }
    // A count of zero or less adds no pages.
    EXPECT_TRUE(addPages(d.doc, 0, nullptr, d.prefs).empty());
    EXPECT_TRUE(addPages(d.doc, -4, nullptr, d.prefs).empty());
    const std::vector<std::int32_t> ids = allIDs(d.doc);
    // If the set is as large as the vector, no ID repeats among pages, objects and cells.
    EXPECT_EQ(std::set<std::int32_t>(ids.begin(), ids.end()).size(), ids.size());
}

TEST(PageOperations, DuplicateCopiesWithNewIDsAndNoMasterLink)
{
    Doc d;
    PageHeaderList* master = d.master();
    PageObjectBase* item = d.box(*master);
    PageHeaderList* page = d.page();
    applyMasterPage(d.doc, *master, *page);
    page->metaTags = {"author=me"};
    page->pageW = 800;
    // A table box adds cells, and each cell needs a fresh ID in the copy too.
    d.box(*page, kTableBox);
    d.box(*page, kGraphicTextBox);

    // The copy is ordinary and goes to the tail as page 2. Its three objects are the master copy,
    // the table and the text box, all without a master link.
    PageHeaderList* copy = duplicatePage(d.doc, *page, "Copy", d.prefs);
    EXPECT_EQ(copy, d.doc.pages.tail());
    EXPECT_FALSE(copy->master);
    EXPECT_EQ(copy->title, "Copy");
    EXPECT_EQ(copy->pageNumber, 2);
    EXPECT_EQ(copy->masterPage, nullptr);
    EXPECT_EQ(copy->masterPageID, 0);
    EXPECT_EQ(copy->metaTags, page->metaTags);
    EXPECT_EQ(copy->pageW, 800);
    ASSERT_EQ(copy->objects.count(), 3);
    EXPECT_EQ(copy->objectCount, 3);
    for (const PageObjectBase* o : copy->objects) {
        EXPECT_EQ(o->masterObject, nullptr);
        EXPECT_EQ(o->masterObjectId, 0);
    }
    // Every page, object and cell ID in the document is still distinct after the copy.
    const std::vector<std::int32_t> ids = allIDs(d.doc);
    EXPECT_EQ(std::set<std::int32_t>(ids.begin(), ids.end()).size(), ids.size());

    // A master page duplicates into a master page whose items lie on it, unlinked.
    PageHeaderList* masterCopy = duplicatePage(d.doc, *master, "Second master", d.prefs);
    EXPECT_TRUE(masterCopy->master);
    // A duplicated master goes to the head and takes the next master number, -1.
    EXPECT_EQ(masterCopy, d.doc.pages.head());
    EXPECT_EQ(masterCopy->pageNumber, -1);
    EXPECT_EQ(masterCopy->title, "Second master");
    ASSERT_EQ(masterCopy->objects.count(), 1);
    // The copy's item lies on a master page, so onMaster is set, and it keeps no link back to the
    // item it came from.
    EXPECT_TRUE(masterCopy->objects.head()->onMaster);
    EXPECT_EQ(masterCopy->objects.head()->masterObject, nullptr);
    EXPECT_NE(masterCopy->objects.head()->objID, item->objID);
}

TEST(PageOperations, BreakingTheLinkUnlinksOrRemovesTheMasterItems)
{
    for (bool removeItems : {false, true}) {
        Doc d;
        PageHeaderList* master = d.master();
        d.box(*master);
        d.box(*master, kGraphicTextBox);
        PageHeaderList* page = d.page();
        applyMasterPage(d.doc, *master, *page);
        PageObjectBase* own = d.box(*page);
        // Returns true only while the page has a master link to break.
        ASSERT_TRUE(breakMasterLink(*page, removeItems));
        EXPECT_EQ(page->masterPage, nullptr);
        EXPECT_EQ(page->masterPageID, 0);
        // In remove mode only the page's own box is left; in unlink mode the two master copies
        // stay beside it.
        EXPECT_EQ(page->objects.count(), removeItems ? 1 : 3);
        EXPECT_EQ(page->objectCount, removeItems ? 1 : 3);
        // In either mode the page's own box stays at the tail.
        EXPECT_EQ(page->objects.tail(), own);
        for (const PageObjectBase* o : page->objects)
            EXPECT_EQ(o->masterObjectId, 0);
        // masterPage is now null, so a second call has nothing to do and returns false.
        EXPECT_FALSE(breakMasterLink(*page, removeItems)) << "nothing left to break";
    }
}
