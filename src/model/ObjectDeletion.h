#pragma once
// Deleting a page object. The object leaves its page's list and goes to the window's
// undo record, which keeps it alive for Undo. A master item takes its linked copies off
// every other page with it; the record keeps those too.
#include "model/Document.h"
#include "model/Undo.h"

#include <vector>

namespace brevora {

// Deletes `object` from `page`. Returns the pages that changed, `page` first; empty when
// the object does not lie on the page.
std::vector<PageHeaderList*> deleteObject(Document& doc, PageHeaderList& page,
                                          PageObjectBase& object, Undo& undo);

} // namespace brevora
