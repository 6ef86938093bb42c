/*
 * Backs the import manager: path helpers, an ImportGrid of rows built from the import register,
 * and applyUpdates, which re-imports marked picture rows into their boxes. fill copies each
 * register entry into a row and remembers the path the boxes were filled from. update and
 * changeDriveLetter repoint rows to new paths through pointAt, which marks them for update.
 * applyUpdates then takes the rows and finds boxes by object ID and the remembered path, so
 * repointing a row never loses its boxes.
 */
#include "imports/ImportGrid.h"

#include "imports/PictureImport.h"
#include "model/PageObjects.h"

namespace brevora {

std::string importFileName(const std::string& path)
{
    // Both slash kinds are separators, so Windows paths split too; a path without one is its own
    // name.
    const std::size_t slash = path.find_last_of("/\\");
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string withNewRoot(const std::string& path, const std::string& root)
{
    if (root.empty())
        return {};
    // A drive path keeps everything but its letter, which becomes root's first character:
    // "C:\Pics\a.jpg" with "E" gives "E:\Pics\a.jpg".
    const bool drivePath = path.size() >= 2 && path[1] == ':';
    if (drivePath)
        return root.front() + path.substr(1);
    // The first component: after a leading separator, up to the next one.
    const std::size_t start = !path.empty() && (path.front() == '/' || path.front() == '\\') ? 1 : 0;
    std::size_t end = path.find_first_of("/\\", start);
    if (end == std::string::npos)
        end = path.size();
    std::string component = root;
    while (!component.empty() && (component.front() == '/' || component.front() == '\\'))
        component.erase(0, 1);
    while (!component.empty() && (component.back() == '/' || component.back() == '\\'))
        component.pop_back();
    if (component.empty())
        return {};
    // Otherwise the first component is swapped for root stripped of separators:
    // "/Volumes/Old/a.jpg" with "New/" gives "/New/Old/a.jpg". An empty result tells callers no
    // path could be made.
    return path.substr(0, start) + component + path.substr(end);
}

namespace {

std::string folderOf(const std::string& path)
{
    const std::size_t slash = path.find_last_of("/\\");
    // The folder keeps its trailing separator so a file name can be appended directly.
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

} // namespace

void ImportGrid::fill(const ImportContext& context)
{
    rows_.clear();
    for (ImportEntry& entry : importRegister(context)) {
        ImportRow row;
        // filledPath stays as loaded while entry.path may be repointed; applyUpdates uses it to
        // find the boxes.
        row.filledPath = entry.path;
        row.entry = std::move(entry);
        rows_.push_back(std::move(row));
    }
}

bool ImportGrid::canUpdate(std::size_t row) const
{
    return row < rows_.size() && rows_[row].entry.status != ImportStatus::OK;
}

bool ImportGrid::anyMarked() const
{
    for (const ImportRow& row : rows_)
        if (row.update)
            return true;
    return false;
}

void ImportGrid::pointAt(ImportRow& row, const std::string& path)
{
    row.entry.path = path;
    row.entry.type = importFileType(path);
    row.entry.status = ImportStatus::OK;
    row.update = true;
}

bool ImportGrid::update(std::size_t index, const std::string& chosen, Messenger& ui)
{
    if (!canUpdate(index))
        return false;
    ImportRow& row = rows_[index];
    // A modified file keeps its path and is only marked for re-import; chosen is ignored then.
    if (row.entry.status == ImportStatus::Modified) {
        row.entry.status = ImportStatus::OK;
        row.update = true;
        return true;
    }
    if (chosen.empty())
        return false;
    // Choosing a file of another name needs the user's Yes.
    if (importFileName(chosen) != importFileName(row.entry.path)
        && ui.ask(kDifferentFileCaption, kDifferentFileQuestion, MessageIcon::Warning) != Answer::Yes)
        return false;
    pointAt(row, chosen);

    // Other missing files may have moved to the same folder.
    const std::string folder = folderOf(chosen);
    auto foundThere = [&](const ImportRow& other) {
        // Only other rows still Missing are tried, each under its own name in the chosen folder.
        return &other != &row && other.entry.status == ImportStatus::Missing
            && importFileExists(folder + importFileName(other.entry.path));
    };
    bool offered = false;
    for (ImportRow& other : rows_) {
        if (!foundThere(other))
            continue;
        // The user is asked once, at the first match; No leaves every remaining row as it was, Yes
        // repoints all matches.
        if (!offered) {
            offered = true;
            if (ui.ask("Import Manager", kMoreMissingQuestion, MessageIcon::Information) != Answer::Yes)
                break;
        }
        pointAt(other, folder + importFileName(other.entry.path));
    }
    return true;
}

bool ImportGrid::changeDriveLetter(const std::vector<std::size_t>& selected, const std::string& answer,
                                   Messenger& ui)
{
    if (answer.empty())
        return false;
    bool changed = false;
    bool unchanged = false;
    for (std::size_t index : selected) {
        // Out-of-range indices are skipped and do not trigger the warning.
        if (index >= rows_.size())
            continue;
        ImportRow& row = rows_[index];
        const std::string moved = withNewRoot(row.entry.path, answer);
        if (!moved.empty() && importFileExists(moved)) {
            pointAt(row, moved);
            changed = true;
        } else {
            unchanged = true;
        }
    }
    // One warning covers all rows that could not be moved.
    if (unchanged)
        ui.message(kDriveLetterWarningCaption, kDriveLetterWarning, MessageIcon::Warning);
    return changed;
}

int applyUpdates(ImportContext& context, const std::vector<ImportRow>& rows, const BoxChangeHook& beforeChange)
{
    if (!context.pages)
        return 0;
    int reimported = 0;
    for (const ImportRow& row : rows) {
        if (!row.update || row.entry.kind != ImportKind::Picture)
            continue;
        for (PageHeaderList* page : *context.pages) {
            for (PageObjectBase* o : page->objects) {
                auto* box = as<PictureBox>(o);
                // A box must match both the object ID and the path filled at load time; the page
                // list holds master pages too, so their boxes are searched as well.
                if (!box || box->objID != row.entry.objectID || box->file != row.filledPath)
                    continue;
                if (beforeChange)
                    beforeChange(*page, *box);
                // The import's result is not checked; each matching box adds one to the returned
                // total.
                importPicture(context, row.entry.path, *box, kFirstProxyScale, false);
                ++reimported;
            }
        }
    }
    return reimported;
}

} // namespace brevora
