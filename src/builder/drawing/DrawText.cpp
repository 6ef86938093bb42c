// Text boxes: fill, closed border, the text as the page shows it in the box's font. A box
// that is published as a picture is shown as that picture. Table cells' text.
#include "builder/drawing/DrawSupport.h"
#include "builder/drawing/Drawers.h"
#include "builder/notation/GeneratedNames.h"
#include "builder/drawing/PageText.h"
#include "builder/drawing/TextRender.h"

#include "model/Document.h"
#include "model/TableBox.h"

#include <QPainter>

namespace brevora {

namespace {

// How the page shows the box's linked words: in the box's link style sheet (its font, size,
// colour and underline over the box's weight and slant) or as the browser shows a link.
LinkLook linkLook(const DrawContext& ctx, const GraphicTextBox& o, const QFont& font)
{
    const StyleSheet* style = nullptr;
    if (ctx.document && o.hrefStyleRefID != 0 && o.hrefStyleRefID != -1)
        for (const StyleSheet* s : ctx.document->styles)
            if (s->refID == o.hrefStyleRefID)
                style = s;
    if (!style)
        return browserLinkLook(font);
    return {browserPointFont(style->fontName, style->fontSize, o.bold, o.italic, style->underline || o.underline),
            toQColor(style->textColor == kNoColour ? kBlack : style->textColor)};
}

// The box into `target` with its rectangle at r: its fill and border, and its text as the
// page shows the HTML text.
void paintTextBox(QImage& target, const QRect& r, const GraphicTextBox& o, const DrawContext& ctx)
{
    if (o.bgclr != kNoColour)
        fillPixels(target, r, toQColor(o.bgclr));
    drawClosedBorder(target, r, o.brdsize, o.brdclr);
    const QRect textRect = r.adjusted(o.brdsize, o.brdsize, -o.brdsize, -o.brdsize);
    if (textRect.isEmpty() || o.text.empty())
        return;
    QPainter g(&target);
    g.setClipRect(textRect);
    const QFont font = browserPointFont(o.fontName, o.fontSize, o.bold, o.italic, o.underline);
    drawPageText(&g, textRect, pageText(o, "\n"), font, toQColor(o.textColor), o.align, linkLook(ctx, o, font));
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

void drawTextBox(DrawContext& ctx, GraphicTextBox& o)
{
    const QRect box = objectRect(o);
    if (!box.isEmpty() && isRenderedTextBox(o)) {
        drawPublishedText(ctx, o, box);
    } else if (!box.isEmpty()) {
        if (blends(o.opacity)) {
            // Drawn into an image of its own over a copy of what lies under it, so the
            // parts the box leaves unpainted blend to themselves.
            QImage temp = copyUnder(*ctx.bitmap, box);
            paintTextBox(temp, temp.rect(), o, ctx);
            composite(*ctx.bitmap, temp, box.topLeft(), std::nullopt, o.opacity);
        } else {
            paintTextBox(*ctx.bitmap, box, o, ctx);
        }
    }
    drawBoxOutline(ctx, o);
}

void drawCellText(DrawContext& ctx, const TableCell& cell, const QRect& r)
{
    const GraphicTextBox& text = cell.text;
    if (r.isEmpty() || text.text.empty())
        return;
    // The page writes every carriage return and line feed as a line break, and the text
    // in the cell's vertical alignment; the text's own fill is not published.
    const PageText lines = pageText(text, "\r\n");
    const QFont font = browserPointFont(text.fontName, text.fontSize, text.bold, text.italic, text.underline);
    const LinkLook link = browserLinkLook(font);
    const int height = drawPageText(nullptr, r, lines, font, {}, text.align, link);
    const int room = r.height() - height;
    const int down = cell.verticalAlign == kVAlignBottom ? room : cell.verticalAlign == kVAlignMiddle ? room / 2 : 0;
    drawClosedBorder(*ctx.bitmap, r, text.brdsize, text.brdclr);
    QPainter g(ctx.bitmap);
    g.setClipRect(r);
    drawPageText(&g, r.adjusted(0, std::max(0, down), 0, 0), lines, font, toQColor(text.textColor), text.align, link);
    g.end();
    drawBoxOutline(ctx, text);
}

} // namespace brevora
