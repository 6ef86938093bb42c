#pragma once
// "Re-Import All Pictures": rebuilds a document's picture store from the source files of
// its picture boxes.
#include "imports/ImportContext.h"
#include "model/Document.h"
#include "model/Messenger.h"
#include "model/Progress.h"

#include <string>

namespace brevora {

inline constexpr const char* kReImportQuestion = "You are about to re-import all images. Continue?";
inline constexpr const char* kReImportMissingQuestion =
    "Some imported images could not be found. Missing images will no longer be visible in your "
    "document after this operation. You can correct this problem in the links manager. Do you want to "
    "continue?";

struct ReImportResult {
    bool done = false;    // false: the user stopped it, or the new store could not be written
    std::string store;    // the new picture store, when done
    int reimported = 0;   // boxes whose picture was read again from its file
    int kept = 0;         // boxes that kept their picture (the file is missing or does not decode)
};

// Asks first when imported files need attention (No stops). Then builds a new store in
// swapFolder beside the old one: every picture box whose source file exists is
// re-imported into it (proxy 0.25, settings kept; "Re-Importing: " and the file name on
// the status), and every other picture the document refers to (backgrounds, table
// cells, boxes whose file is missing or fails to decode, which keep their picture) is
// carried over from the old store. Only when the new store is complete is the old one
// deleted; on a write failure the new store is removed and the document is as it was.
// `beforeChange` sees each box before it changes.
ReImportResult reImportAllPictures(Document& doc, const std::string& store, const std::string& swapFolder,
                                   Progress& progress, Messenger& ui, const BoxChangeHook& beforeChange = {});

} // namespace brevora
