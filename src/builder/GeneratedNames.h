#pragma once
// Names of the files a build generates or copies for a box. The builder, the
// site info record and the uploader all take their names from here, so that
// the three always agree.
#include <cstdint>
#include <string>

namespace brevora {

// (page number + 1) x (box id + 1) in 32-bit two's-complement arithmetic;
// it wraps on overflow and may be negative.
std::int32_t generatedPictureNumber(std::int32_t pageNumber, std::int32_t boxId);

// Rendered graphic text box: "txt" + number + ".jpg" for publish format 1
// (JPEG), ".gif" for any other format.
std::string textPictureName(std::int32_t pageNumber, std::int32_t boxId, std::int32_t expformat);

// Rendered picture box (and table cell picture): "pic" + number + ".gif" for
// publish format 2 (GIF), ".jpg" for any other format.
std::string renderedPictureName(std::int32_t pageNumber, std::int32_t boxId,
                                std::int32_t expformat);

// The last level of a path, after the last "/" or "\" (documents may hold
// either kind of path).
std::string fileNameOf(const std::string& path);

// The file name of an entry of an HTML box's file list ("file:///C:/My%20Pics/a%20b.gif"):
// the first "file:///" (any case) removed, percent-escapes decoded, the last
// level taken. Empty when no usable name remains ("", "." or "..").
std::string htmlFileEntryName(const std::string& entry);

} // namespace brevora
