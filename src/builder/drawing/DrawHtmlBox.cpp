// HTML text boxes: the border, then the picture the HTML engine made of the box's source.
#include "builder/drawing/DrawSupport.h"
#include "builder/drawing/Drawers.h"
#include "builder/drawing/HtmlBoxImages.h"

#include "model/OtherObjects.h"

#include <QPainter>

namespace brevora {

void drawHTMLBox(DrawContext& ctx, HtmlTextBox& o)
{
    const QRect box = objectRect(o);
    drawClosedBorder(*ctx.bitmap, box, o.brdsize, o.brdclr);
    const QRect inner = box.adjusted(o.brdsize, o.brdsize, -o.brdsize, -o.brdsize);
    if (!inner.isEmpty()) {
        const HtmlBoxImages::Entry* kept =
            ctx.htmlImages ? ctx.htmlImages->lookup(o, inner.width(), inner.height()) : nullptr;
        if (kept && !kept->image.isNull()) {
            o.workList = kept->pictures;
            QImage image = kept->image;
            std::optional<QRgb> transparent;
            if (o.bgclr != kNoColour) {
                // The engine drew over the box colour; lay the colour under what it left
                // transparent.
                QImage filled(image.size(), QImage::Format_RGB32);
                filled.fill(toQColor(o.bgclr));
                QPainter g(&filled);
                g.drawImage(0, 0, image);
                g.end();
                image = filled;
            } else {
                image = image.convertToFormat(QImage::Format_RGB32);
                transparent = image.pixel(0, image.height() - 1);
            }
            composite(*ctx.bitmap, image, inner.topLeft(), transparent, o.opacity);
        } else if (o.bgclr != kNoColour) {
            // Until the engine has delivered the picture the box shows its colour.
            QImage fill(inner.size(), QImage::Format_RGB32);
            fill.fill(toQColor(o.bgclr));
            composite(*ctx.bitmap, fill, inner.topLeft(), std::nullopt, o.opacity);
        }
    }
    drawBoxOutline(ctx, o);
}

} // namespace brevora
