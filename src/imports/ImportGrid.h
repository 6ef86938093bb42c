#pragma once
// The rows of the "Import Manager" dialog and what its buttons and its "Utilities" menu
// do to them, without the dialog: filling the rows from the register, "Update", "Change
// Drive Letter", and applying the marked rows to the document once the dialog closes
// with "&Apply Changes". Path changes made here reach the document only through
// applyUpdates.
#include "imports/ImportContext.h"
#include "imports/ImportManager.h"
#include "model/Messenger.h"

#include <cstddef>
#include <string>
#include <vector>

namespace brevora {

struct ImportRow {
    ImportEntry entry;       // path, page number, type, status, Object ID
    bool update = false;     // the hidden update mark: re-import when the changes are applied
    std::string filledPath;  // the path the row had when the grid was filled
};

inline constexpr const char* kDifferentFileQuestion =
    "The file you selected is not the same as the file you are trying to update. Update to selected "
    "file anyway?";
inline constexpr const char* kDifferentFileCaption = "Import Manager";
inline constexpr const char* kMoreMissingQuestion =
    "Additional missing files are located in this location. Would you like to update these files?";
inline constexpr const char* kDriveLetterWarning =
    "One or more files were not found using the new drive letter. The drive letter for these files "
    "was not changed.";
inline constexpr const char* kDriveLetterWarningCaption = "Change Drive Letter Warning";

// The name of a file without its folder; both "/" and "\" separate folders, since
// documents made on other systems keep their paths.
std::string importFileName(const std::string& path);

// A path with its first component replaced by `root`: the drive letter of "C:\..." (by
// the first character of root, so "E:" gives "E:\..."), otherwise the first folder of
// the path ("/media/..." with "mnt" gives "/mnt/..."). Empty when root is empty.
std::string withNewRoot(const std::string& path, const std::string& root);

class ImportGrid {
public:
    // Rows for every imported file of the document, in register order, unmarked.
    void fill(const ImportContext& context);

    const std::vector<ImportRow>& rows() const { return rows_; }
    std::size_t size() const { return rows_.size(); }
    // "Update" is offered for rows whose status is not OK.
    bool canUpdate(std::size_t row) const;
    bool anyMarked() const;

    // "Update" on a row. A Modified row turns OK and is marked, its path kept. A Missing
    // row takes `chosen`, the file picked in "Update Import File" (empty: cancelled): when
    // the names differ the user is asked first; then the first other Missing row whose
    // file name exists in the chosen file's folder leads to one question, and Yes points
    // every such row into that folder. True when any row changed.
    bool update(std::size_t row, const std::string& chosen, Messenger& ui);

    // "Change Drive Letter" on the selected rows: each path takes the new root (see
    // withNewRoot) when a file exists there; one warning names the rows left unchanged.
    // An empty answer does nothing. True when any row changed.
    bool changeDriveLetter(const std::vector<std::size_t>& rows, const std::string& answer, Messenger& ui);

private:
    void pointAt(ImportRow& row, const std::string& path);
    std::vector<ImportRow> rows_;
};

// Re-imports, for every marked picture row, the picture box the row stands for (its
// Object ID, still holding the path the row was filled with) from the row's path, with
// the proxy 0.25 and the box's settings kept. Rows of backgrounds and media files change
// nothing. `beforeChange` sees each box before it changes. Returns the boxes re-imported.
int applyUpdates(ImportContext& context, const std::vector<ImportRow>& rows,
                 const BoxChangeHook& beforeChange = {});

} // namespace brevora
