/*
 * Finds the document's imported files (page backgrounds, picture-box pictures and media-box files)
 * and judges each one. A picture is judged by comparing the file's last-write time with the time
 * stored at import; backgrounds and media only by whether the path exists. importRegister lists
 * the files for the dialog, and needsAttention stops at the first problem. checkBeforeBuild chains
 * offerImportManager with refreshMediaTimes, which writes new media times into the boxes and marks
 * their pages edited. A context without pages has no files.
 */
#include "imports/ImportManager.h"

#include "imports/SourceTime.h"

#include <sys/stat.h>
#include "model/PageObjects.h"

#include <algorithm>
#include <cctype>

namespace brevora {

const char* importStatusText(ImportStatus status)
{
    switch (status) {
    case ImportStatus::Missing: return "Missing";
    case ImportStatus::Modified: return "Modified";
    default: return "OK";
    }
}

const char* importKindText(ImportKind kind)
{
    switch (kind) {
    case ImportKind::Background: return "background";
    case ImportKind::Media: return "media";
    default: return "picture";
    }
}

bool importFileExists(const std::string& path)
{
    struct stat st;
    // An empty path counts as absent without asking the file system; stat also succeeds for
    // folders.
    return !path.empty() && ::stat(path.c_str(), &st) == 0;
}

std::string importFileType(const std::string& path)
{
    const std::size_t slash = path.find_last_of("/\\");
    const std::size_t dot = path.find_last_of('.');
    // The dot must come after the last folder separator: "old.v2/readme" has a dot only in a
    // folder name and gives an empty type.
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash))
        return {};
    // At most three characters follow the dot, so "scan.jpeg" gives "JPE"; a trailing dot gives an
    // empty type.
    std::string type = path.substr(dot + 1, 3);
    std::transform(type.begin(), type.end(), type.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return type;
}

namespace {

// Pictures are compared with the time remembered at import; other files only exist or not.
// A file whose time cannot be read is not there.
ImportStatus pictureStatus(const PictureBox& picture)
{
    const std::optional<FileTime> now = lastWriteTime(picture.file);
    if (!now)
        return ImportStatus::Missing;
    // Only exact equality with the stored time is OK; any other readable time, earlier or later,
    // counts as Modified.
    return *now == picture.sourceTime ? ImportStatus::OK : ImportStatus::Modified;
}

ImportStatus presence(const std::string& path)
{
    return importFileExists(path) ? ImportStatus::OK : ImportStatus::Missing;
}

} // namespace

bool needsAttention(const ImportContext& context)
{
    if (!context.pages)
        return false;
    for (const PageHeaderList* page : *context.pages) {
        for (const PageObjectBase* o : page->objects) {
            // Returns at the first file that needs attention, so later pages are not examined.
            if (const auto* picture = as<PictureBox>(o); picture && !picture->file.empty()
                && pictureStatus(*picture) != ImportStatus::OK)
                return true;
            if (const auto* media = as<MediaBox>(o); media && !media->mediaFile.empty()
                && presence(media->mediaFile) != ImportStatus::OK)
                return true;
        }
        if (!page->bgImage.empty() && presence(page->bgImage) != ImportStatus::OK)
            return true;
    }
    return false;
}

std::vector<ImportEntry> importRegister(const ImportContext& context)
{
    std::vector<ImportEntry> rows;
    if (!context.pages)
        return rows;
    for (const PageHeaderList* page : *context.pages) {
        if (!page->bgImage.empty())
            rows.push_back({ImportKind::Background, page->bgImage, page->pageNumber, importFileType(page->bgImage),
                            presence(page->bgImage), page->pageID});
        for (const PageObjectBase* o : page->objects) {
            if (const auto* picture = as<PictureBox>(o); picture && !picture->file.empty())
                rows.push_back({ImportKind::Picture, picture->file, page->pageNumber, importFileType(picture->file),
                                pictureStatus(*picture), picture->objID});
            else if (const auto* media = as<MediaBox>(o); media && !media->mediaFile.empty())
                rows.push_back({ImportKind::Media, media->mediaFile, page->pageNumber,
                                importFileType(media->mediaFile), presence(media->mediaFile), media->objID});
        }
    }
    return rows;
}

void refreshMediaTimes(const ImportContext& context, Messenger& ui, FileTimeReader readTime)
{
    // A null reader falls back to lastWriteTime, the same reader that pictureStatus uses.
    if (!readTime)
        readTime = lastWriteTime;
    if (!context.pages)
        return;
    for (PageHeaderList* page : *context.pages) {
        for (PageObjectBase* o : page->objects) {
            auto* media = as<MediaBox>(o);
            // Missing files and boxes without a path keep their recorded times.
            if (!media || !importFileExists(media->mediaFile))
                continue;
            const std::optional<FileTime> now = readTime(media->mediaFile);
            // An unreadable time leaves the stored time as it was but still marks the page edited;
            // the error is shown once for each such box.
            if (!now) {
                ui.message("Brevora", kTimeFailedMessage, MessageIcon::Error);
                page->markEdited();
                continue;
            }
            // Only a changed time is written, so pages whose media files are unchanged are not
            // marked edited.
            if (*now != media->sourceTime) {
                media->sourceTime = *now;
                page->markEdited();
            }
        }
    }
}

bool offerImportManager(const ImportContext& context, Messenger& ui, const std::function<bool()>& dialog)
{
    if (!needsAttention(context))
        return true;
    const Answer answer = ui.ask("Import Manager", kImportQuestion, MessageIcon::Warning, Buttons::YesNoCancel);
    // Only Cancel stops the caller; No goes on without the dialog, and Yes goes on after it
    // whatever it returns.
    if (answer == Answer::Cancel)
        return false;
    if (answer == Answer::Yes && dialog)
        dialog();
    return true;
}

bool checkBeforeBuild(const ImportContext& context, Messenger& ui, const std::function<bool()>& dialog)
{
    if (!offerImportManager(context, ui, dialog))
        return false;
    // Runs after the question and any dialog, so the recorded times belong to the media paths as
    // the user left them.
    refreshMediaTimes(context, ui);
    return true;
}

} // namespace brevora
