// Graphic text boxes: fill, closed border, word-broken text in the box's font.
#include "builder/DrawSupport.h"
#include "builder/Drawers.h"

#include "model/TextObj.h"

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
void paintTextBox(QImage& target, const QRect& r, const TextObj& o)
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

} // namespace

void drawTextBox(DrawContext& ctx, TextObj& o)
{
    const QRect box = objectRect(o);
    if (!box.isEmpty()) {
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
