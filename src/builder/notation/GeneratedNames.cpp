/*
 * Decides which boxes produce files of their own when a site is published and what those files are
 * called, all from box fields and the page number. Picture names join a "txt" or "pic" prefix,
 * generatedPictureNumber and an extension chosen from the publish format. Pass-through pictures
 * and HTML file-list entries instead keep the last level of their own path.
 */
#include "builder/notation/GeneratedNames.h"

#include "builder/notation/IgnoringCase.h"
#include "model/PageObjects.h"

#include <algorithm>

#include <QByteArray>

namespace brevora {

std::int32_t generatedPictureNumber(std::int32_t pageNumber, std::int32_t boxId)
{
    // The product is taken in unsigned arithmetic, so overflow wraps modulo 2^32 instead of being
    // undefined. For example, page 2 and box 9 give 3 x 10 = 30, and renderedPictureName then
    // writes "pic30.jpg".
    const std::uint32_t product =
        (static_cast<std::uint32_t>(pageNumber) + 1u) * (static_cast<std::uint32_t>(boxId) + 1u);
    return static_cast<std::int32_t>(product);
}

std::string textPictureName(std::int32_t pageNumber, std::int32_t boxId, std::int32_t expformat)
{
    return "txt" + std::to_string(generatedPictureNumber(pageNumber, boxId)) +
           (expformat == kExportJPEG ? ".jpg" : ".gif");
}

std::string renderedPictureName(std::int32_t pageNumber, std::int32_t boxId,
                                std::int32_t expformat)
{
    // The two fallbacks differ: with an unknown format, a text picture becomes "txt30.gif" but a
    // picture box becomes "pic30.jpg".
    return "pic" + std::to_string(generatedPictureNumber(pageNumber, boxId)) +
           (expformat == kExportGIF ? ".gif" : ".jpg");
}

bool isRenderedTextBox(const PageObjectBase& box)
{
    return box.objType == kGraphicTextBox && box.expformat != kExportHTML && box.dynContent.empty();
}

bool publishesPictureFile(const PictureBox& picture)
{
    return !picture.file.empty() && picture.dynContent.empty();
}

bool publishesCellPicture(const TableCell& cell)
{
    return cell.dynContent.empty() && !cell.picture.file.empty();
}

bool mediaTypeCopiesFile(std::int32_t mediaType)
{
    return (mediaType >= kMediaFlash && mediaType <= kMediaJava) || mediaType == kMediaMP3;
}

std::size_t writtenCellCount(const TableBox& table)
{
    if (table.columns <= 0 || table.rows <= 0)
        return 0;
    const std::size_t columns = std::size_t(table.columns);
    // Only rows that are complete in the cell array count. With 3 columns, 4 rows and 10 cells,
    // rows = min(4, 10 / 3 = 3) = 3, so 9 cells are written and the tenth is left out.
    const std::size_t rows = std::min(std::size_t(table.rows), table.cells.size() / columns);
    return rows * columns;
}

std::string pictureFileName(std::int32_t pageNumber, const PictureBox& picture)
{
    return picture.passThrough ? fileNameOf(picture.file)
                               : renderedPictureName(pageNumber, picture.objID, picture.expformat);
}

std::string fileNameOf(const std::string& path)
{
    const size_t cut = path.find_last_of("/\\");
    return cut == std::string::npos ? path : path.substr(cut + 1);
}

std::string htmlFileEntryName(const std::string& entry)
{
    constexpr std::string_view scheme = "file:///";
    std::string path = entry;
    // The scheme is removed wherever it first occurs, not only at the start of the entry.
    if (const size_t at = findIgnoringCase(path, scheme); at != std::string::npos)
        path.erase(at, scheme.size());
    // Decoded byte for byte: names need not be UTF-8.
    const QByteArray decoded = QByteArray::fromPercentEncoding(QByteArray::fromStdString(path));
    std::string name = fileNameOf(decoded.toStdString());
    // "." and ".." would name a directory, and a decoded "%00" would put a NUL inside the name;
    // each of the three gives an empty result.
    if (name == "." || name == ".." || name.find('\0') != std::string::npos)
        return {};
    return name;
}

} // namespace brevora
