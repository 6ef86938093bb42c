// Picture boxes: the stored picture stretched by its factor and scale at its offset inside
// the box, with border, rotation, transparent colour and opacity; a placeholder when there
// is no picture to show.
#include "builder/drawing/DrawSupport.h"
#include "builder/drawing/Drawers.h"
#include "builder/drawing/Glyphs.h"
#include "builder/drawing/PictureSource.h"

#include "model/PictureBox.h"

#include <QPainter>
#include <cmath>

namespace brevora {

namespace {

// An empty box, or one whose content is made when the page is served.
void drawPlaceholder(DrawContext& ctx, const PictureBox& o, const QRect& box)
{
    const bool blend = blends(o.opacity);
    QImage temp;
    if (blend)
        temp = copyUnder(*ctx.bitmap, box);
    QImage& target = blend ? temp : *ctx.bitmap;
    const QRect r = blend ? temp.rect() : box;
    if (o.bgclr != kNoColour)
        fillPixels(target, r, toQColor(o.bgclr));
    drawClosedBorder(target, r, o.brdsize, o.brdclr);
    if (ctx.showGuides) {
        const QColor cross = o.bgclr == kBlack ? Qt::white : Qt::black;
        linePixels(target, r.topLeft(), r.bottomRight(), cross);
        linePixels(target, r.topRight(), r.bottomLeft(), cross);
    }
    if (!o.dynContent.empty())
        drawGlyph(target, Glyph::Dynamic, r.left() + r.width() / 2 - 32, r.top() + r.height() / 2 - 7);
    if (blend)
        composite(*ctx.bitmap, temp, box.topLeft(), std::nullopt, o.opacity);
}

void drawWithPicture(DrawContext& ctx, PictureBox& o, const QRect& box, const QImage& picture)
{
    o.storedWidth = picture.width();
    o.storedHeight = picture.height();
    // A box rendered into a JPEG is published opaque: where the picture leaves the box
    // uncovered, and where its transparent colour lies, the page shows the JPEG's pixels.
    const bool opaqueJpeg = !o.passThrough && o.expformat != kExportGIF;
    QImage image;
    if (o.bgclr != kNoColour) {
        image = QImage(box.size(), QImage::Format_RGB32);
        image.fill(toQColor(o.bgclr));
    } else if (o.rotation == 0 && !opaqueJpeg) {
        image = copyUnder(*ctx.bitmap, box);
    } else {
        image = QImage(box.size(), QImage::Format_RGB32);
        image.fill(Qt::white);
    }
    if (o.pictureFactor == 0)
        o.pictureFactor = 1.0;
    const int w = static_cast<int>(std::trunc(o.storedWidth / o.pictureFactor * o.scaleX));
    const int h = static_cast<int>(std::trunc(o.storedHeight / o.pictureFactor * o.scaleY));
    if (w > 0 && h > 0) {
        QPainter g(&image);
        g.drawImage(QRect(o.offsetX, o.offsetY, w, h), picture);
    }
    drawClosedBorder(image, image.rect(), o.brdsize, o.brdclr);
    if (o.rotation != 0)
        image = rotateNearest(image, o.rotation, toQColor(o.bgclr).rgb());
    std::optional<QRgb> transparent;
    if (o.transparentColor != kNoColour && !opaqueJpeg)
        transparent = toQColor(o.transparentColor).rgb();
    composite(*ctx.bitmap, image, box.topLeft(), transparent, o.opacity);
}

} // namespace

void drawPictureBox(DrawContext& ctx, PictureBox& o)
{
    const QRect box = objectRect(o);
    if (!o.visible) {
        drawBoxOutline(ctx, o);
        return;
    }
    if (!box.isEmpty()) {
        QImage picture;
        const bool hasPicture = !o.file.empty() && o.dynContent.empty() && ctx.pictures
            && ctx.pictures->readPicture(o.pictureID, picture) && !picture.isNull();
        if (hasPicture)
            drawWithPicture(ctx, o, box, picture);
        else
            drawPlaceholder(ctx, o, box);
    }
    if (ctx.showGuides) {
        drawBoxOutline(ctx, o);
        if (!o.href.empty())
            drawGlyph(*ctx.bitmap, Glyph::HrefLink, o.bBoxL + 3, o.bBoxT + 3);
    }
}

} // namespace brevora
