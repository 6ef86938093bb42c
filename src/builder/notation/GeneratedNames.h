#pragma once
// Which boxes make files of their own when a site is built, and the names of
// those files. The builder, the site info record and the uploader all ask
// here, so that the three always agree.
#include <cstddef>
#include <cstdint>
#include <string>

namespace brevora {

struct PageObjectBase;
struct PictureBox;
struct TableCell;
struct TableBox;

// A text box published as a rendered picture: publish format not HTML and no
// dynamic content (which is written as markup instead).
bool isRenderedTextBox(const PageObjectBase& box);

// A picture box (or a table cell's picture) that is published from its picture
// file: it has one, and no dynamic content takes its place.
bool publishesPictureFile(const PictureBox& picture);

// A table cell whose picture is published as the cell's background picture.
bool publishesCellPicture(const TableCell& cell);

// The media types whose file the page refers to and the build copies: Flash to
// Java, and MP3, which is offered for download like "File Download". Unknown
// and Director boxes publish nothing.
bool mediaTypeCopiesFile(std::int32_t mediaType);

// The cells a table is written with, in storage order: whole rows of the cell
// array, never more than the table's row count.
std::size_t writtenCellCount(const TableBox& table);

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

// The file of a published picture on page pageNumber: the picture file's own
// name with the pass-through flag, otherwise the rendered picture's name.
std::string pictureFileName(std::int32_t pageNumber, const PictureBox& picture);

// The last level of a path, after the last "/" or "\" (documents may hold
// either kind of path).
std::string fileNameOf(const std::string& path);

// The file name of an entry of an HTML box's file list ("file:///C:/My%20Pics/a%20b.gif"):
// the first "file:///" (any case) removed, percent-escapes decoded, the last
// level taken. Empty when no usable name remains ("", "." or "..").
std::string htmlFileEntryName(const std::string& entry);

} // namespace brevora
