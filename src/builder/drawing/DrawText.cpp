// Text boxes: fill, closed border, word-broken text in the box's font. A box that is
// published as a picture is shown as that picture.
#include "builder/drawing/DrawSupport.h"
#include "builder/drawing/Drawers.h"
#include "builder/notation/GeneratedNames.h"
#include "builder/drawing/TextRender.h"

#include "model/GraphicTextBox.h"

#include <QPainter>

namespace brevora {

namespace {

Qt::Alignment textAlignment(int align)
{
    switch (align) {
    case kAlignCentre: return Qt::AlignHCenter;
    case kAlignRight: return Qt::AlignRight;
    default: return Qt::AlignLeft;
    }
}

// The box into `target` with its rectangle at r.
void paintTextBox(QImage& target, const QRect& r, const GraphicTextBox& o)
{
    if (o.bgclr != kNoColour)
        fillPixels(target, r, toQColor(o.bgclr));
    drawClosedBorder(target, r, o.brdsize, o.brdclr);
    const QRect textRect = r.adjusted(o.brdsize, o.brdsize, -o.brdsize, -o.brdsize);
    if (textRect.isEmpty() || o.text.empty())
        return;
    QPainter g(&target);
    g.setClipRect(textRect);
    g.setFont(pointFont(o.fontName, o.fontSize, o.bold, o.italic, o.underline));
    g.setPen(toQColor(o.textColor));
    QString text = fromStored(o.text);
    text.replace("\r\n", "\n");
    g.drawText(textRect, int(textAlignment(o.align) | Qt::AlignTop | Qt::TextWordWrap), text);
}

// A box published as a picture, as the page shows it: the builder's own rendering (on
// white where the box has no colour), one pixel narrower and lower, over the box's colour
// or what lies under it; a GIF leaves out the colour of its pixel (1, 1) when the box has
// no colour, a JPEG covers everything.
void drawPublishedText(DrawContext& ctx, const GraphicTextBox& o, const QRect& box)
{
    QImage temp = copyUnder(*ctx.bitmap, box);
    if (o.bgclr != kNoColour)
        fillPixels(temp, temp.rect(), toQColor(o.bgclr));
    const QImage published = publishedTextImage(renderTextBox(o));
    if (!published.isNull()) {
        const QImage picture = published.convertToFormat(QImage::Format_RGB32);
        std::optional<QRgb> transparent;
        if (o.expformat != kExportJPEG && o.bgclr == kNoColour)
            transparent = picture.pixel(std::min(1, picture.width() - 1), std::min(1, picture.height() - 1));
        composite(temp, picture, QPoint(0, 0), transparent, 100);
    }
    composite(*ctx.bitmap, temp, box.topLeft(), std::nullopt, o.opacity);
}

} // namespace

void drawTextBox(DrawContext& ctx, GraphicTextBox& o, bool asPublished)
{
    const QRect box = objectRect(o);
    if (!box.isEmpty() && asPublished && isRenderedTextBox(o)) {
        drawPublishedText(ctx, o, box);
    } else if (!box.isEmpty()) {
        if (blends(o.opacity)) {
            // Drawn into an image of its own over a copy of what lies under it, so the
            // parts the box leaves unpainted blend to themselves.
            QImage temp = copyUnder(*ctx.bitmap, box);
            paintTextBox(temp, temp.rect(), o);
            composite(*ctx.bitmap, temp, box.topLeft(), std::nullopt, o.opacity);
        } else {
            paintTextBox(*ctx.bitmap, box, o);
        }
    }
    drawBoxOutline(ctx, o);
}

} // namespace brevora
