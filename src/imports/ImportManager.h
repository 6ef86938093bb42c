#pragma once
// The import manager's view of a document: which imported files (pictures of picture
// boxes, media files, page backgrounds) are missing or modified, and the check that
// runs before every build.
#include "imports/ImportContext.h"
#include "model/Document.h"
#include "model/Messenger.h"
#include "model/Types.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace brevora {

enum class ImportStatus { OK, Missing, Modified };

const char* importStatusText(ImportStatus status); // "OK", "Missing", "Modified"

// What an entry of the register belongs to.
enum class ImportKind { Background, Picture, Media };

const char* importKindText(ImportKind kind); // "background", "picture", "media"

// One row of the register.
struct ImportEntry {
    ImportKind kind = ImportKind::Picture;
    std::string path;
    std::int32_t pageNumber = 0;
    std::string type; // extension in upper case without its dot, at most three characters
    ImportStatus status = ImportStatus::OK;
    std::int32_t objectID = 0; // the box, or the page for a background
};

// The Type column of a path: its extension in upper case without its dot, at most three
// characters ("photo.tiff" gives "TIF"); empty without an extension.
std::string importFileType(const std::string& path);

// True when a file (or anything else) exists at the path.
bool importFileExists(const std::string& path);

// True as soon as one referenced file is missing or one picture is modified.
bool needsAttention(const ImportContext& context);

// Every imported file, page by page: the background first, then picture and media
// boxes in list order.
std::vector<ImportEntry> importRegister(const ImportContext& context);

// How a file's last-write time is read; nothing when it cannot be.
using FileTimeReader = std::optional<FileTime> (*)(const std::string& path);

// Marks the pages whose media files changed since they were recorded, and records the
// new times. "GFT Failed" is shown when a time cannot be read.
void refreshMediaTimes(const ImportContext& context, Messenger& ui, FileTimeReader readTime = nullptr);

// When files need attention, asks whether to update them; Yes runs `dialog` (the
// Import Manager, which returns false when cancelled). False when the user cancelled.
bool offerImportManager(const ImportContext& context, Messenger& ui, const std::function<bool()>& dialog);

// The check before a build: offerImportManager, then refreshes media times.
// False when the user cancelled the build.
bool checkBeforeBuild(const ImportContext& context, Messenger& ui, const std::function<bool()>& dialog);

inline constexpr const char* kImportQuestion =
    "Some imported files are missing or have been modified. Would you like to update your imported files?";

} // namespace brevora
