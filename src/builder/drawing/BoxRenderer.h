#pragma once
// The box renderer: paints a picture box or a graphic text box exactly as
// the page shows it, for the canvas and for the pictures the builder
// publishes.
#include "builder/drawing/TextRender.h"
#include "model/Messenger.h"
#include "model/PictureBox.h"

#include <QImage>
#include <QPoint>
#include <string>

namespace brevora {

// Where a picture box's picture can be read from.
struct PictureSources {
    std::string documentPath;  // empty while the document has never been saved
    std::string storePath;     // the document's working picture store
};

// Render box, for a picture box with a picture file. Paints the box into
// `target`: at the target's origin, or at the box's position (bBoxL, bBoxT)
// when `placeOnCanvas` is set. The picture is read from its file when the
// file exists and `preferFile` is set or the document has no path, else from
// the picture store (when the document file exists); it is then stretched
// by its scales (and the picture factor, for a stored proxy) to the box's
// offset, framed with the box's border, rotated about the box's centre, and
// drawn leaving out the pixels of the box's transparent colour. Sets the
// box's stored width and height to the picture read, and a picture factor
// of 0 to 1.0.
void renderPictureBox(PictureBox& box, QImage& target, const PictureSources& sources, bool preferFile,
                      bool placeOnCanvas, Messenger& ui);

// Where a pixel of the stored picture lands in the box as rendered (before rotation): the
// centre of the pixel, stretched by the picture factor and the scales, moved by the offset.
QPoint renderedPoint(const PictureBox& box, QPoint storedPixel);

// The picture the builder publishes for a picture box: the box's size,
// white where nothing is drawn, the picture read from its file when that
// exists. Null for a box without area.
QImage renderedPictureBox(PictureBox& box, const PictureSources& sources, Messenger& ui);

} // namespace brevora
