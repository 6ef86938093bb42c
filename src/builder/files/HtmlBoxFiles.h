#pragma once
// The local files (pictures) an HTML box refers to, which the build copies next to the
// page.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace brevora {

// One entry of a box's file list, taken apart.
struct HtmlBoxFile {
    std::string localPath;   // the file on this machine (escapes decoded)
    std::string encodedPath; // the path as the entry spells it
    std::string fileName;    // the decoded file name, as written into the site
    std::string urlName;     // the same name percent-encoded, as the page refers to it
};

// Nothing for entries that are not local files or whose name cannot stand as one file.
std::optional<HtmlBoxFile> resolveHtmlBoxFile(std::string_view entry);

// Replaces the first mention of the file in content (as a path, encoded or decoded,
// with or without "file://") by replacement; false when it is not mentioned.
bool replaceFileMention(std::string& content, const HtmlBoxFile& file, const std::string& replacement);

} // namespace brevora
