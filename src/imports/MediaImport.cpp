/*
 * Turns a media file's extension into a media type, using a small table and upperExtension, and
 * fills a media box from a file path. The box gets its type, a caption for some types, the path
 * and the last-write time.
 */
#include "imports/MediaImport.h"

#include "imports/PictureFormats.h"
#include "imports/SourceTime.h"

#include <QFileInfo>
#include <initializer_list>

namespace brevora {

namespace {

struct MediaRow {
    std::initializer_list<const char*> extensions;
    std::int32_t type;
};

// Entries are upper case with their dot, as upperExtension returns them, so "clip.mpg" matches
// ".MPG" and gives kMediaMovie.
const MediaRow kMediaTable[] = {
    {{".SWF"}, kMediaFlash},
    {{".PDF"}, kMediaPDF},
    {{".QTV", ".MPG"}, kMediaMovie},
    {{".RSF"}, kMediaRealAudio},
    {{".SVG"}, kMediaSVG},
    {{".APP"}, kMediaJava},
    {{".MP3"}, kMediaMP3},
    {{".ART"}, kMediaDirector},
};

const char* const kMediaTypeNames[] = {"Unknown",    "Flash",      "File Download", "Acrobat PDF",
                                       "Plug In",    "Movie",      "Real Audio",    "SVG Graphic",
                                       "Java Applet", "MP3",     "Director"};

} // namespace

std::int32_t mediaTypeForPath(const std::string& path)
{
    const QString ext = upperExtension(QString::fromStdString(path));
    for (const MediaRow& row : kMediaTable)
        for (const char* candidate : row.extensions)
            if (ext == QLatin1String(candidate))
                return row.type;
    // Any other extension, or none, makes the file a download: "notes.zip" gives kMediaDownload.
    return kMediaDownload;
}

const char* mediaTypeName(std::int32_t type)
{
    // The type indexes the names array directly; values outside 0 to kMediaDirector read
    // "Unknown".
    return type >= 0 && type <= kMediaDirector ? kMediaTypeNames[type] : "Unknown";
}

bool importMedia(ImportContext& context, const std::string& path, MediaBox& box)
{
    box.mediaType = mediaTypeForPath(path);
    const std::string name = QFileInfo(QString::fromStdString(path)).fileName().toStdString();
    // Other types keep whatever caption the box already had.
    if (box.mediaType == kMediaDownload)
        box.caption = "Download File: " + name;
    else if (box.mediaType == kMediaPDF || box.mediaType == kMediaMP3)
        box.caption = name;
    box.mediaFile = path;
    readSourceTime(path, box.sourceTime, context.messenger());
    return true;
}

} // namespace brevora
