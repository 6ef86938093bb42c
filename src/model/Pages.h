#pragma once
// Operations on a document's pages: adding pages and master pages, copying objects
// between pages, applying a master page and rebuilding the links after reading.
#include "model/Document.h"

#include <optional>
#include <string>
#include <vector>

namespace brevora {

struct Preferences;
class UniqueIds;

// Adds a page (or a master page when master is set) and makes it current. Master pages
// are prepended and numbered 0, -1, -2 ...; ordinary pages appended and numbered 1, 2 ...
// ids, when given, hands out the page ID (callers adding many pages keep one).
PageHeaderList* addPage(Document& doc, bool master, const Preferences& prefs,
                        const std::optional<std::string>& name = std::nullopt, UniqueIds* ids = nullptr);

// Copies an object onto the target page, on top of its stack, with a new Object ID from
// ids (a table's cells take new IDs as well). A copy from a master page is linked to its
// source; a copy onto a master page lies on it.
PageObjectBase* copyObjectOntoPage(const PageObjectBase& source, const PageHeaderList& sourcePage,
                                   PageHeaderList& target, UniqueIds& ids);

// Copies every object of the source page onto the target in stacking order, and the
// page settings a master page hands on (background, link styles, size, dirty value, form,
// hidden fields, meta tags, body attributes and the first markup text). Marks the target.
void copyPageContent(const PageHeaderList& source, PageHeaderList& target, UniqueIds& ids);

// Applies master page M to page P of the document: copies M's objects and page settings
// onto P and links P to M.
void applyMasterPage(Document& doc, const PageHeaderList& master, PageHeaderList& page);
void applyMasterPage(const PageHeaderList& master, PageHeaderList& page, UniqueIds& ids);

// Copies the master object's settings onto a linked object, as turning "Use Master
// Settings && Content" on does.
void copyMasterSettings(PageObjectBase& object);

// A box linked to a master object on an ordinary page stops taking settings from its
// master once it is edited there: otherwise the master's settings would be copied over
// the edit when the master page is next left.
void detachFromMasterSettings(PageObjectBase& box, const PageHeaderList& page);

// After reading: sets every object's masterObject from its masterObjectId and every ordinary page's
// master page link from its master page ID (clearing an ID that names no page).
void resolveLinks(Document& doc);

// The page with this page ID, or nullptr.
PageHeaderList* findPage(const Document& doc, std::int32_t pageID);

// The number of ordinary (non-master) pages.
int ordinaryPageCount(const Document& doc);

} // namespace brevora
