#pragma once
// Media boxes take any file: the extension decides the media type.
#include "imports/ImportContext.h"
#include "model/OtherObjects.h"

#include <string>

namespace brevora {

// The media type of a file by its extension; 2 (File Download) for any
// extension not in the table.
std::int32_t mediaTypeForPath(const std::string& path);

// The property palette's name of a media type ("Flash", "File Download" ...).
const char* mediaTypeName(std::int32_t type);

// Sets the media type, the caption where the type calls for one ("Download
// File: " + name for downloads, the name for PDF and MP3 files), the media
// path and the file's last-write time. Always succeeds.
bool importMedia(ImportContext& context, const std::string& path, MediaBox& box);

} // namespace brevora
