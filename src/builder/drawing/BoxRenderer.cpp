/*
 * Renders a picture box into an image. The picture is read from its own file or from the
 * document's picture store, then stretched by the box's scales and offset onto a work image of the
 * box's size, which is filled white or with the box colour. The work image is framed, rotated
 * about its centre when the box has a rotation, and copied into the target without the pixels of
 * the transparent colour. renderedPoint maps a stored pixel through the same stretch, and
 * renderedPictureBox renders into a new image at its origin, preferring the file.
 */
#include "builder/drawing/BoxRenderer.h"

#include "builder/drawing/BoxBorder.h"
#include "builder/drawing/Rotation.h"
#include "builder/drawing/Resampling.h"
#include "builder/notation/StoredColour.h"
#include "imports/PictureLoader.h"
#include "storage/PictureStore.h"

#include <QFileInfo>
#include <QPainter>
#include <cmath>

namespace brevora {

namespace {

enum class Origin { None, File, Store };

bool fileExists(const std::string& path)
{
    return !path.empty() && QFileInfo(QString::fromStdString(path)).isFile();
}

// Reads the box's picture as the render rules choose.
Origin loadSource(const PictureBox& box, const PictureSources& sources, bool preferFile, QImage& picture,
                  Messenger& ui)
{
    const bool documentHasPath = !sources.documentPath.empty();
    // The file is used when it exists and either the caller prefers it or the document has never
    // been saved. A file that exists but fails to load falls through to the store.
    if (fileExists(box.file) && (preferFile || !documentHasPath)
        && loadPicture(QString::fromStdString(box.file), picture))
        return Origin::File;
    // The store is read only for a saved document whose file still exists and that has a store
    // path. Otherwise nothing is loaded, and the box shows only its background and border.
    if (documentHasPath && fileExists(sources.documentPath) && !sources.storePath.empty()
        && PictureStore(ui).readPicture(sources.storePath, picture, box.pictureID))
        return Origin::Store;
    return Origin::None;
}

// Copies `source` onto `target` at `at`, leaving out the pixels of the
// transparent colour (-1: none).
void drawKeyed(QImage& target, QPoint at, const QImage& source, int transparentColor)
{
    if (transparentColor == -1) {
        QPainter painter(&target);
        painter.drawImage(at, source);
        return;
    }
    // Only the low 24 colour bits are compared, so alpha never keeps a keyed pixel from being
    // skipped.
    const QRgb key = rgbFromColour(transparentColor);
    // Clipping to the target keeps a box placed partly off the canvas from reading or writing
    // outside either image.
    const QRect area = QRect(at, source.size()).intersected(target.rect());
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) {
            const QRgb pixel = source.pixel(x - at.x(), y - at.y());
            if ((pixel & 0xFFFFFF) != (key & 0xFFFFFF))
                target.setPixel(x, y, pixel);
        }
}

} // namespace

void renderPictureBox(PictureBox& box, QImage& target, const PictureSources& sources, bool preferFile,
                      bool placeOnCanvas, Messenger& ui)
{
    const int width = box.bBoxW;
    const int height = box.bBoxH;
    if (width <= 0 || height <= 0)
        return;
    QImage work(width, height, QImage::Format_RGB888);
    if (work.isNull())
        return;
    work.fill(Qt::white);

    QImage picture;
    const Origin origin = loadSource(box, sources, preferFile, picture, ui);
    // The stored size changes only when a picture was actually read, so a failed load keeps the
    // earlier values.
    if (origin != Origin::None) {
        box.storedWidth = picture.width();
        box.storedHeight = picture.height();
    }
    // The box colour fills the work image only when no transparent colour is set; with one, the
    // white fill stays.
    if (box.bgclr != kNoColour && box.transparentColor == kNoColour)
        work.fill(rgbFromColour(box.bgclr));
    // A zero factor is written back to the box as 1.0, so the divisions here and in renderedPoint
    // never divide by zero.
    if (box.pictureFactor == 0)
        box.pictureFactor = 1.0;

    if (origin != Origin::None) {
        // The factor applies only to pictures from the store. Example: stored width 200, factor 2,
        // scaleX 1.5, offset 10 gives right = trunc(10 + 200 / 2 * 1.5) = 160, a target 150 wide.
        const double factor = origin == Origin::Store ? box.pictureFactor : 1.0;
        const int x = box.offsetX;
        const int y = box.offsetY;
        const int right = int(std::trunc(x + box.storedWidth / factor * box.scaleX));
        const int bottom = int(std::trunc(y + box.storedHeight / factor * box.scaleY));
        const QRect to(x, y, right - x, bottom - y);
        if (to.width() > 0 && to.height() > 0) {
            const bool documentHasPath = !sources.documentPath.empty();
            // Area-average downscaling is used only for unsaved documents with bilinear set and
            // both scales below 1. Every other case lets QPainter stretch the picture.
            if (!documentHasPath && box.bilinear && box.scaleX < 1 && box.scaleY < 1) {
                downscaleAreaAverage(picture, work, to, picture.rect());
            } else {
                QPainter painter(&work);
                painter.drawImage(to, picture);
            }
        }
    }

    if (box.brdsize > 0) {
        QPainter painter(&work);
        drawBoxBorder(painter, width, height, box.brdsize, qColorFromColour(box.brdclr));
    }

    const QPoint at = placeOnCanvas ? QPoint(box.bBoxL, box.bBoxT) : QPoint(0, 0);
    if (box.rotation != 0) {
        QImage rotated;
        // The corners that the rotation leaves uncovered get the box colour, or white when the box
        // has none.
        const QRgb background = box.bgclr == kNoColour ? qRgb(255, 255, 255) : rgbFromColour(box.bgclr);
        rotateBitmap(background, work, rotated, box.rotation, width / 2, height / 2);
        drawKeyed(target, at, rotated, box.transparentColor);
    } else {
        drawKeyed(target, at, work, box.transparentColor);
    }
}

QPoint renderedPoint(const PictureBox& box, QPoint storedPixel)
{
    const double factor = box.pictureFactor == 0 ? 1.0 : box.pictureFactor;
    auto axis = [factor](int offset, int pixel, double scale) {
        // The pixel's centre is used: with factor 1, scale 2 and offset 5, pixel 3 lands at 5 +
        // trunc(3.5 * 2) = 12.
        return offset + static_cast<int>(std::trunc((pixel + 0.5) / factor * scale));
    };
    return {axis(box.offsetX, storedPixel.x(), box.scaleX), axis(box.offsetY, storedPixel.y(), box.scaleY)};
}

QImage renderedPictureBox(PictureBox& box, const PictureSources& sources, Messenger& ui)
{
    if (box.bBoxW <= 0 || box.bBoxH <= 0)
        return {};
    QImage target(box.bBoxW, box.bBoxH, QImage::Format_RGB888);
    if (target.isNull())
        return {};
    target.fill(Qt::white);
    // Always rendered at the target's origin, with the file preferred over the store.
    renderPictureBox(box, target, sources, true, false, ui);
    return target;
}

} // namespace brevora
