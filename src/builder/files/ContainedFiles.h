#pragma once
// File operations that stay inside one folder (the site folder, or the folder a site
// is uploaded into). Paths come from site info records, which may come from a server
// and so from anyone: nothing here leaves the folder, neither through ".." levels nor
// through symbolic links planted inside it.
#include <filesystem>
#include <optional>
#include <string>

namespace brevora {

// True when `inner` is `outer` or lies below it. Both should be canonical.
bool isWithinFolder(const std::filesystem::path& inner, const std::filesystem::path& outer);

// The file a record path ("news\page.html") names below root (a canonical folder) when
// it may be deleted or read: the path passes containedPath(), the file exists and is no
// folder, and neither it nor any folder on the way leads outside root through a
// symbolic link.
std::optional<std::filesystem::path> existingFileBelow(const std::filesystem::path& root,
                                                       const std::string& recordPath);

// Makes the folders of a relative path ("a/b", "\" or "/" between levels) below root,
// level by level. Fails (false, a reason in *error) when a level is a file or a symbolic
// link: a link is never followed and never replaced, since the folder may be someone's
// web root.
bool makeFoldersBelow(const std::filesystem::path& root, const std::string& relative,
                      std::string* error = nullptr);

// Copies source to root + relative (the folders on the way must exist; see
// makeFoldersBelow). The copy is written to a new file beside the target and then
// renamed over it, so a reader never sees half a file and a symbolic link at the
// target is replaced, not followed. False, with a reason in *error, when anything
// fails; nothing is left behind then.
bool copyFileBelow(const std::string& source, const std::filesystem::path& root,
                   const std::string& relative, std::string* error = nullptr);

} // namespace brevora
