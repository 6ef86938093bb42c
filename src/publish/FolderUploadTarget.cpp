/*
 * Implements the upload-target operations on a local folder. connect resolves the folder to its
 * canonical path and refuses the site folder itself. fetch, remove, makeFolder and send then work
 * only below that root, through the helpers existingFileBelow, makeFoldersBelow and copyFileBelow.
 * Each failure and most successes go through report, which keeps the text as the last information
 * and passes it to the handler. close only forgets the root, so later operations fail until
 * connect is called again.
 */
#include "publish/FolderUploadTarget.h"

#include "builder/files/ContainedFiles.h"
#include "builder/files/SiteInfoFile.h"

namespace fs = std::filesystem;

namespace brevora {

FolderUploadTarget::FolderUploadTarget(std::string folder, std::string siteFolder)
    : folder_(std::move(folder)), siteFolder_(std::move(siteFolder))
{
}

void FolderUploadTarget::setInformationHandler(InformationHandler handler) { handler_ = std::move(handler); }

// Returns ok so that callers can report and return in one statement.
bool FolderUploadTarget::report(bool ok, const std::string& text)
{
    lastInformation_ = text;
    if (handler_)
        handler_(text);
    return ok;
}

bool FolderUploadTarget::connect()
{
    // Cleared first so that a failed connect leaves the target closed; every other operation
    // checks root_.empty().
    root_.clear();
    std::error_code ec;
    if (folder_.empty())
        return report(false, "No upload folder is set.");
    const fs::path root = fs::canonical(folder_, ec);
    if (ec || !fs::is_directory(root))
        return report(false, "The folder " + folder_ + " does not exist.");
    // When the site folder cannot be resolved, the comparison is skipped. Example: "out/../site"
    // and "site" resolve to the same path and are refused.
    const fs::path site = fs::canonical(siteFolder_, ec);
    if (!ec && site == root)
        return report(false, "The upload folder " + folder_ + " is the site folder itself.");
    root_ = root;
    return report(true, "Uploading into " + root_.string());
}

bool FolderUploadTarget::fetch(const std::string& relative, const std::string& localFile)
{
    if (root_.empty())
        return report(false, "The upload folder is not open.");
    const auto file = existingFileBelow(root_, relative);
    if (!file)
        return report(false, placeOf(relative) + " does not exist.");
    std::error_code ec;
    const auto size = fs::file_size(*file, ec);
    // A size that cannot be read is reported as too large. The limit is checked before anything is
    // copied.
    if (ec || size > std::uintmax_t(SiteInfoFile::kMaxRecordSize))
        return report(false, placeOf(relative) + " is too large for a site record.");
    // The old local file is removed first because copy_file with default options fails when the
    // destination exists.
    fs::remove(localFile, ec);
    if (!fs::copy_file(*file, localFile, ec))
        return report(false, "Could not read " + placeOf(relative) + " (" + ec.message() + ").");
    return report(true, "Read " + placeOf(relative));
}

bool FolderUploadTarget::remove(const std::string& relative)
{
    if (root_.empty())
        return report(false, "The upload folder is not open.");
    const auto file = existingFileBelow(root_, relative);
    std::error_code ec;
    if (!file || !fs::remove(*file, ec))
        return report(false, "Could not delete " + placeOf(relative) + ".");
    return report(true, "Deleted " + placeOf(relative));
}

bool FolderUploadTarget::makeFolder(const std::string& relative)
{
    std::string error;
    if (root_.empty())
        return report(false, "The upload folder is not open.");
    if (!makeFoldersBelow(root_, relative, &error))
        return report(false, error);
    // A success is not reported here, so lastInformation() keeps the previous text.
    return true;
}

bool FolderUploadTarget::send(const std::string& localFile, const std::string& relative)
{
    std::string error;
    if (root_.empty())
        return report(false, "The upload folder is not open.");
    if (!copyFileBelow(localFile, root_, relative, &error))
        return report(false, error);
    return report(true, "Copied " + placeOf(relative));
}

void FolderUploadTarget::close() { root_.clear(); }

std::string FolderUploadTarget::lastInformation() const { return lastInformation_; }

std::string FolderUploadTarget::placeOf(const std::string& relative) const
{
    // Before connect, or after close, the folder is shown as it was given.
    const fs::path root = root_.empty() ? fs::path(folder_) : root_;
    // Example: root "/srv/www" and relative "a/./b.html" give "/srv/www/a/b.html".
    return (root / relative).lexically_normal().string();
}

UploadFailureTexts FolderUploadTarget::failureTexts() const
{
    return {"Upload Site", "Could not open the upload folder. ", "Could not copy file to the upload folder. "};
}

} // namespace brevora
