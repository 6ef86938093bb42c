/*
 * Fills an ImportContext from a document window's document, store path and messenger before an
 * import.
 */
#include "imports/ImportContext.h"

#include <cmath>

namespace brevora {

void prepareImportContext(ImportContext& context, Document& document, const std::string& storePath,
                          Messenger& ui)
{
    context.pages = &document.pages;
    context.storePath = storePath;
    // Page size is rounded to the nearest whole pixel, so 612.5 becomes 613; clearing pictureIds
    // makes the next import gather the taken IDs again.
    context.proxyWidth = int(std::lround(document.settings.pageW));
    context.proxyHeight = int(std::lround(document.settings.pageH));
    context.ui = &ui;
    context.pictureIds.reset();
}

} // namespace brevora
