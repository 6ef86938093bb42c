#pragma once
// What the site builder asks of the picture machinery: the picture files of
// graphic text boxes published as pictures, of picture boxes that are not
// passed through, and of table-cell background pictures. The builder decides
// the file names and folders ("txt"/"pic" + number + ".gif"/".jpg") and
// writes the markup; the renderer paints the box exactly as the page shows it
// and encodes it with the box's own GIF or JPEG options.
//
// Paths are UTF-8, as the model holds them. Every call returns false only
// when the picture file cannot be written (folder missing, disk full, not
// writable); `error` then holds the message to show, and the build ends. A
// picture that cannot be read from its file nor from the picture store still
// gives a file: the box's background (or white), its border and rotation.
// Files are written whole or not at all.
#include <string>

namespace brevora {

struct TextObj;
struct PicObj;

class PictureRenderer {
public:
    virtual ~PictureRenderer() = default;

    // A graphic text box whose publish format (`expformat`) is 1 (JPEG) or
    // 2 (GIF): rendered at its box size (bBoxW x bBoxH) with its font,
    // colours, border and alignment; the picture written is one pixel
    // narrower and lower. For GIF, a box without background colour
    // (bgclr -1) makes the colour of the pixel at (1, 1) transparent; a box
    // with one has no transparency.
    virtual bool writeTextPicture(const TextObj& box, const std::string& path,
                                  std::string& error) = 0;

    // A picture box that has a picture file and is not passed through:
    // rendered at its box size (picture scaled, offset, framed, rotated; read
    // from its file when that exists, else from the document's picture store)
    // and encoded as GIF when `expformat` is 2, JPEG otherwise. For GIF, a
    // box without background colour makes the colour at its transparency
    // point (`transpix`) transparent. Sets the box's stored width and height
    // to the size of the picture read, as the canvas does.
    virtual bool writeBoxPicture(PicObj& box, const std::string& path, std::string& error) = 0;

    // The background picture of a table cell (the cell's embedded picture,
    // with a picture file, not passed through): rendered as a picture box
    // but at the cell's size; for GIF, the embedded picture's transparency
    // point is used only when the table has no background colour.
    virtual bool writeCellPicture(PicObj& picture, int cellWidth, int cellHeight,
                                  bool tableHasBackground, const std::string& path,
                                  std::string& error) = 0;
};

} // namespace brevora
