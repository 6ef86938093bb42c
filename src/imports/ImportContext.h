#pragma once
// What an import needs of its document window: the page list, the working
// picture store and the proxy size. Each document window keeps one (the
// import manager's context); commands set it from the document before every
// import.
#include "model/Document.h"
#include "model/Messenger.h"
#include "model/UniqueIds.h"

#include <functional>
#include <memory>
#include <string>

namespace brevora {

// Called by the operations that change many boxes (re-imports, the photo gallery) just
// before a box changes, so that the desktop program can take it into its edit.
using BoxChangeHook = std::function<void(PageHeaderList& page, PageObjectBase& box)>;

struct ImportContext {
    ListManager<PageHeaderList>* pages = nullptr;  // the document's pages and master pages
    std::string storePath;                          // the document's working picture store
    // The document's default page size in whole pixels: pictures larger in
    // area are stored as reduced proxies.
    int proxyWidth = 0;
    int proxyHeight = 0;
    Messenger* ui = &silentMessenger();
    // The IDs no new picture may take: gathered from the pages and the store at the
    // context's first import and kept for the imports that follow, so that a batch
    // (a gallery, a re-import) reads the store once. Only this context's imports may
    // add pictures meanwhile.
    std::shared_ptr<UniqueIds> pictureIds;

    Messenger& messenger() const { return *ui; }
};

// Sets the context from the document: its page list, its store and its
// default page size rounded to whole pixels.
void prepareImportContext(ImportContext& context, Document& document, const std::string& storePath,
                          Messenger& ui);

} // namespace brevora
