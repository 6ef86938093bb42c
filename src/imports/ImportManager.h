#pragma once
// The import manager's view of a document: which imported files (pictures of picture
// boxes, media files, page backgrounds) are missing or modified, and the check that
// runs before every build.
#include "model/Document.h"
#include "model/Messenger.h"

#include <functional>
#include <string>
#include <vector>

namespace brevora {

enum class ImportStatus { OK, Missing, Modified };

const char* importStatusText(ImportStatus status); // "OK", "Missing", "Modified"

// The import context: derived from the document whenever it is needed.
struct ImportManager {
    ListManager<PageHeaderList>* pages = nullptr;
    std::string storePath; // the document's working picture store
    int proxyWidth = 0, proxyHeight = 0;
};

// One row of the register.
struct ImportEntry {
    std::string path;
    std::int32_t pageNumber = 0;
    std::string type; // extension in upper case without its dot, at most three characters
    ImportStatus status = ImportStatus::OK;
    std::int32_t objectID = 0; // the box, or the page for a background
};

// True as soon as one referenced file is missing or one picture is modified.
bool needsAttention(const ImportManager& context);

// Every imported file, page by page: the background first, then picture and media
// boxes in list order.
std::vector<ImportEntry> importRegister(const ImportManager& context);

// Marks the pages whose media files changed since they were recorded, and records the
// new times. "GFT Failed" is shown when a time cannot be read.
void refreshMediaTimes(const ImportManager& context, Messenger& ui);

// The check before a build: asks whether to update missing or modified files (Yes
// runs `dialog`, which returns false when cancelled), then refreshes media times.
// False when the user cancelled the build.
bool checkBeforeBuild(const ImportManager& context, Messenger& ui, const std::function<bool()>& dialog);

inline constexpr const char* kImportQuestion =
    "Some imported files are missing or have been modified. Would you like to update your imported files?";

} // namespace brevora
