#pragma once
// Which files named by a document the build copies into the site. A document from
// someone else can name any file on the disk; only pictures (for HTML boxes: files that
// decode as pictures) and media files that are regular files outside the user's private
// folders (settings/PrivateFolders.h) reach the site, the site record and the server.
#include <optional>
#include <string>

namespace brevora {

enum class CopiedFileKind {
    Picture, // a file an HTML box shows as a picture: it must decode as one
    Media,   // a media file, pass-through picture or page background: any regular file
};

// Why the build leaves out the file at `path` ("it is not a picture", "it lies in a
// private folder", "it is not a regular file"), or nothing when it copies it. A file
// that does not exist is not refused: its copy fails as before and the import checks
// report it.
std::optional<std::string> copyRefusal(const std::string& path, CopiedFileKind kind);

} // namespace brevora
