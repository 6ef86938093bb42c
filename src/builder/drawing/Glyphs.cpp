/*
 * Paints the two glyph bitmaps on first use and keeps them for the rest of the run, in a static
 * array indexed by the Glyph value, so the array order must follow the enum order. drawGlyph
 * composites the kept image into a target image, leaving out the glyph's transparent colour if it
 * has one.
 */
#include "builder/drawing/Glyphs.h"

#include "builder/drawing/DrawSupport.h"

#include <QPainter>
#include <QPainterPath>
#include <array>

namespace brevora {

namespace {

QImage blank(int w, int h, const QColor& c)
{
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(c);
    return img;
}

QImage dynamicBadge()
{
    QImage img = blank(64, 15, QColor(192, 192, 192));
    QPainter g(&img);
    g.setPen(QColor(128, 128, 128));
    g.drawRect(0, 0, 63, 14);
    g.setPen(Qt::black);
    g.setFont(pointFont("Arial", 8));
    g.drawText(QRect(0, 0, 64, 15), Qt::AlignCenter, "<dynamic>");
    return img;
}

QImage hrefLink()
{
    QImage img = blank(15, 15, Qt::white);
    QPainter g(&img);
    g.setPen(QColor(128, 0, 0));
    g.setBrush(QColor(220, 30, 30));
    g.drawEllipse(0, 0, 14, 14);
    // Two chain links.
    g.setBrush(Qt::NoBrush);
    // The links are drawn in 254, not 255, so the white left out around the link glyph does not
    // also erase them.
    g.setPen(QPen(QColor(254, 254, 254), 1));
    g.drawRoundedRect(2, 5, 6, 4, 2, 2);
    g.drawRoundedRect(6, 5, 6, 4, 2, 2);
    return img;
}

} // namespace

const QImage& glyphImage(Glyph which)
{
    // Built on the first call only. The index is the enum value, so a new Glyph needs its image
    // added here at the same position.
    static const std::array<QImage, 2> images = {dynamicBadge(), hrefLink()};
    return images[static_cast<std::size_t>(which)];
}

std::optional<QRgb> glyphTransparent(Glyph g)
{
    switch (g) {
    // White is the blank corner area around the red disc, so only the disc and its links show.
    case Glyph::HrefLink: return qRgb(255, 255, 255);
    case Glyph::Dynamic: return std::nullopt;
    }
    return std::nullopt;
}

void drawGlyph(QImage& img, Glyph g, int x, int y)
{
    composite(img, glyphImage(g), QPoint(x, y), glyphTransparent(g), 100);
}

} // namespace brevora
