#pragma once
// What the page commands and the page palette do to a document's page list: numbering,
// listing pages for a choice, unlinking master items, deleting and duplicating pages.
//
// The operations that destroy objects or rewrite master links (deletePage, breakMasterLink)
// leave the window's undo record pointing at nothing valid: callers empty it first.
#include "model/Document.h"

#include <optional>
#include <string>
#include <vector>

namespace brevora {

struct Preferences;

// Ordinary pages count 1 to n in list order; master pages, from the one nearest the first
// ordinary page back to the head, 0, -1, -2 ... without gaps.
void renumberPages(Document& doc);

// How a page is listed for a choice: its title; without one, "Master " and its number
// without the sign for a master page, "page " and its number otherwise.
std::string pageListName(const PageHeaderList& page);

// The master pages in the order every list of them shows: numbered 0, -1, -2 ..., so
// entry i is the master page numbered -i.
std::vector<PageHeaderList*> masterPagesByNumber(const Document& doc);
// The ordinary pages in list order.
std::vector<PageHeaderList*> ordinaryPages(const Document& doc);
// The page with this page number, or nullptr.
PageHeaderList* pageByNumber(const Document& doc, std::int32_t pageNumber);

// Takes an object off its master: no master object, no master ID, and none of the
// master flags (onMaster, useMasterContent, useMasterSettings).
void unlinkFromMaster(PageObjectBase& object);

// Unlinks every object of the page that copies a master object and, with removeItems,
// takes those objects off the page and destroys them; then clears the page's master page
// link. True when the page changed.
bool breakMasterLink(PageHeaderList& page, bool removeItems);

struct PageDeletion {
    bool done = false;                   // false: the page is the only one, or not in the list
    PageHeaderList* show = nullptr;      // the page to show now: page 1, else the first page
    std::vector<PageHeaderList*> changed; // pages whose objects or master link changed
};

// Deletes a page of the document, refusing the only page. Every object elsewhere that
// copies an object of the deleted page is unlinked and, when removeMasterItems is set and
// the page is a master page, destroyed; pages that used it as their master page lose the
// link. The rest is renumbered.
PageDeletion deletePage(Document& doc, PageHeaderList& page, bool removeMasterItems);

// Adds a copy of the source page with a new title: a master page (under the source's
// title, then renamed) for a master page, an ordinary page otherwise. Objects and page
// settings are copied as applying a master page copies them, with new IDs; the copy of
// an ordinary page has no master page and its objects are unlinked copies.
PageHeaderList* duplicatePage(Document& doc, const PageHeaderList& source, const std::string& title,
                              const Preferences& prefs);

// Adds count ordinary pages without names at the end of the list and, given a master
// page, applies it to each. Returns the pages added.
std::vector<PageHeaderList*> addPages(Document& doc, int count, const PageHeaderList* master,
                                      const Preferences& prefs);

} // namespace brevora
