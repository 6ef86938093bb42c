// Guides, media boxes, image-map hot spots and lines.
#include "builder/drawing/DrawSupport.h"
#include "builder/drawing/Drawers.h"
#include "builder/drawing/Glyphs.h"

#include "builder/notation/GeneratedNames.h"

#include "model/OtherObjects.h"

#include <QPainter>

namespace brevora {

using namespace canvas_colours;

void drawGuide(DrawContext& ctx, Guide& o)
{
    // While guides are hidden nothing is drawn, and the guide's box is left as it was.
    if (!ctx.showGuides)
        return;
    if (o.orientation == kGuideHorizontal) {
        // The guide's box is reset to span the whole bitmap each time it is drawn, so its stored
        // box matches the line. guideClip limits the pixels actually written.
        o.bBoxL = 0;
        o.bBoxW = ctx.bitmap->width();
        linePixels(*ctx.bitmap, QPoint(0, o.bBoxT), QPoint(ctx.bitmap->width() - 1, o.bBoxT), kGreen, ctx.guideClip);
    } else {
        o.bBoxT = 0;
        o.bBoxH = ctx.bitmap->height();
        linePixels(*ctx.bitmap, QPoint(o.bBoxL, 0), QPoint(o.bBoxL, ctx.bitmap->height() - 1), kGreen, ctx.guideClip);
    }
}

QString mediaLabel(const MediaBox& o)
{
    // A media type with no caption gives an empty string, leaving only ": " and the file name.
    return QString::fromLatin1(mediaTypeCaption(o.mediaType)) + ": " + fromStored(fileNameOf(o.mediaFile));
}

void drawMediaBox(DrawContext& ctx, MediaBox& o)
{
    framePixels(*ctx.bitmap, objectRect(o), kBlue);
    QPainter g(ctx.bitmap);
    // A small label of the canvas's own, not page content: kept crisp.
    QFont label = pointFont("Arial", 7);
    label.setStyleStrategy(QFont::NoAntialias);
    g.setFont(label);
    // Opaque mode paints black behind the yellow text, so the label stays readable over any page
    // content.
    g.setBackgroundMode(Qt::OpaqueMode);
    g.setBackground(Qt::black);
    g.setPen(kYellow);
    // drawText takes a baseline, so the ascent is added to put the top of the text 2 pixels below
    // the box's top.
    g.drawText(o.bBoxL + 5, o.bBoxT + 2 + g.fontMetrics().ascent(), mediaLabel(o));
    g.end();
    drawBoxOutline(ctx, o);
}

void drawImageMap(DrawContext& ctx, HotSpot& o)
{
    // The blue frame sits one pixel inside the box and is drawn whether or not guides are shown.
    framePixels(*ctx.bitmap, boxRect(o.bBoxL + 1, o.bBoxT + 1, o.bBoxL + o.bBoxW - 1, o.bBoxT + o.bBoxH - 1), kBlue);
    // The dotted outline and the link glyph appear only while guides are shown.
    if (ctx.showGuides) {
        drawBoxOutline(ctx, o);
        if (!o.href.empty())
            drawGlyph(*ctx.bitmap, Glyph::HrefLink, o.bBoxL + 3, o.bBoxT + 3);
    }
}

void drawLine(DrawContext& ctx, LineBox& o)
{
    drawBoxOutline(ctx, o);
    // The stroke runs the full length of the box from its top-left and is lineWidth thick across.
    // A zero width or length gives an empty rectangle and paints nothing.
    const QRect stroke = o.lineType == kLineVertical ? QRect(o.bBoxL, o.bBoxT, o.lineWidth, o.bBoxH)
                                                     : QRect(o.bBoxL, o.bBoxT, o.bBoxW, o.lineWidth);
    if (stroke.isEmpty())
        return;
    // A line that does not blend is filled directly. Otherwise a filled image of the stroke's size
    // goes through composite with the line's opacity.
    if (!blends(o.opacity)) {
        fillPixels(*ctx.bitmap, stroke, toQColor(o.bgclr));
        return;
    }
    QImage box(stroke.size(), QImage::Format_RGB32);
    box.fill(toQColor(o.bgclr));
    composite(*ctx.bitmap, box, stroke.topLeft(), std::nullopt, o.opacity);
}

} // namespace brevora
