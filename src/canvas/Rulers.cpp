/*
 * Turns zoom and scroll position into ruler marks and paints them. rulerMarks walks each ruler
 * pixel, finds its distance from the page corner in canvas pixels and picks the longest mark whose
 * spacing divides it. drawRuler makes a white image of the ruler's size and paints each mark as a
 * tick, labelling the Full and Last ones, and ends with a line along the edge facing the canvas.
 */
#include "canvas/Rulers.h"

#include "builder/drawing/DrawSupport.h"

#include <QPainter>
#include <cmath>

namespace brevora {

namespace {

// A step of 0, from a small zoom, never matches, so that kind of mark is left out.
bool onStep(int p, int step) { return step >= 1 && p % step == 0; }

// Canvas distance back to page pixels: p=150 at zoom 1.5 gives "100".
QString pageLabel(int p, double zoom) { return QString::number(std::lround(p / zoom)); }

} // namespace

std::vector<RulerMark> rulerMarks(int length, double zoom, int margin, int firstCanvasPos,
                                  bool vertical)
{
    std::vector<RulerMark> marks;
    // A zero or negative zoom would also divide by zero in pageLabel.
    if (length <= 0 || zoom <= 0)
        return marks;
    // Spacings of 5, 50 and 100 page pixels in canvas pixels, truncated: zoom 1.5 gives 7, 75 and
    // 150.
    const int step5 = static_cast<int>(std::trunc(5 * zoom));
    const int step50 = static_cast<int>(std::trunc(50 * zoom));
    const int step100 = static_cast<int>(std::trunc(100 * zoom));
    const int corner = static_cast<int>(std::trunc(margin * zoom));
    for (int i = 0; i < length; ++i) {
        // With margin 20 at zoom 2 the corner is 40, so pixel 40 of a ruler starting at canvas 0
        // gets the "0" mark.
        const int p = firstCanvasPos + i - corner;
        // Tested from longest to shortest, so each pixel gets at most one mark.
        if (p == 0)
            marks.push_back({i, RulerMark::Full, "0"});
        else if (onStep(p, step100))
            marks.push_back({i, RulerMark::Full, pageLabel(p, zoom)});
        else if (onStep(p, step50))
            marks.push_back({i, RulerMark::Half, {}});
        else if (onStep(p, step5))
            marks.push_back({i, RulerMark::Short, {}});
    }
    if (vertical) {
        const int p = firstCanvasPos + length - 1 - corner;
        marks.push_back({length - 1, RulerMark::Last, pageLabel(p, zoom)});
    }
    return marks;
}

QImage drawRuler(int length, int depth, double zoom, int margin, int firstCanvasPos, bool vertical)
{
    const int w = vertical ? depth : length;
    const int h = vertical ? length : depth;
    // At least 1 by 1, so a zero length still gives a usable image.
    QImage img(std::max(1, w), std::max(1, h), QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter g(&img);
    g.setPen(Qt::black);
    g.setFont(pointFont("Arial", 7));
    const int labelAscent = g.fontMetrics().ascent();
    // A tick of `size` pixels on the edge that faces the canvas.
    auto tick = [&](int pos, int size) {
        if (vertical)
            g.drawLine(depth - size, pos, depth - 1, pos);
        else
            g.drawLine(pos, depth - size, pos, depth - 1);
    };
    for (const RulerMark& m : rulerMarks(length, zoom, margin, firstCanvasPos, vertical)) {
        switch (m.kind) {
        case RulerMark::Short: tick(m.pos, depth / 3); break;
        case RulerMark::Half: tick(m.pos, depth / 2); break;
        case RulerMark::Full:
            tick(m.pos, depth);
            if (vertical)
                g.drawText(1, m.pos + 2 + labelAscent, m.label);
            else
                g.drawText(m.pos + 2, labelAscent, m.label);
            break;
        case RulerMark::Last:
            tick(m.pos, depth);
            // The Last label sits above its tick, as the ruler ends there.
            g.drawText(1, m.pos - 10, m.label);
            break;
        }
    }
    if (vertical)
        g.drawLine(depth - 1, 0, depth - 1, length - 1);
    else
        g.drawLine(0, depth - 1, length - 1, depth - 1);
    return img;
}

} // namespace brevora
