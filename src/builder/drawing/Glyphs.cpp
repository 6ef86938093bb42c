#include "builder/drawing/Glyphs.h"

#include "builder/drawing/DrawSupport.h"

#include <QPainter>
#include <QPainterPath>
#include <array>

namespace brevora {

namespace {

const QColor kKeyRed(255, 0, 0);

QImage blank(int w, int h, const QColor& c)
{
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(c);
    return img;
}

QImage checkBox(bool ticked)
{
    QImage img = blank(13, 13, kKeyRed);
    QPainter g(&img);
    g.fillRect(0, 0, 13, 13, QColor(28, 81, 128));
    QLinearGradient face(0, 0, 12, 12);
    face.setColorAt(0, QColor(220, 220, 215));
    face.setColorAt(1, Qt::white);
    g.fillRect(1, 1, 11, 11, face);
    if (ticked) {
        g.setPen(QPen(QColor(33, 161, 33), 2));
        g.drawLine(3, 6, 5, 9);
        g.drawLine(5, 9, 10, 3);
    }
    return img;
}

QImage radioButton(bool chosen)
{
    QImage img = blank(13, 13, kKeyRed);
    QPainter g(&img);
    g.setPen(QColor(28, 81, 128));
    g.setBrush(QColor(236, 236, 230));
    g.drawEllipse(0, 0, 12, 12);
    if (chosen) {
        g.setPen(Qt::NoPen);
        g.setBrush(QColor(33, 161, 33));
        g.drawEllipse(4, 4, 4, 4);
    }
    return img;
}

QImage dropDownArrow()
{
    QImage img = blank(15, 18, Qt::white);
    QPainter g(&img);
    g.setPen(QColor(180, 199, 239));
    g.setBrush(QColor(193, 211, 251));
    g.drawRect(0, 0, 14, 17);
    g.setPen(Qt::NoPen);
    g.setBrush(QColor(77, 97, 133));
    g.drawPolygon(QPolygon({QPoint(4, 7), QPoint(11, 7), QPoint(7, 11)}));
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
    g.setPen(QPen(QColor(254, 254, 254), 1));
    g.drawRoundedRect(2, 5, 6, 4, 2, 2);
    g.drawRoundedRect(6, 5, 6, 4, 2, 2);
    return img;
}

} // namespace

const QImage& glyphImage(Glyph which)
{
    static const std::array<QImage, 7> images = {
        checkBox(false), checkBox(true), radioButton(false), radioButton(true),
        dropDownArrow(), dynamicBadge(), hrefLink(),
    };
    return images[static_cast<std::size_t>(which)];
}

std::optional<QRgb> glyphTransparent(Glyph g)
{
    switch (g) {
    case Glyph::CheckXP0:
    case Glyph::CheckXP1:
    case Glyph::RadioXP0:
    case Glyph::RadioXP1: return qRgb(255, 0, 0);
    case Glyph::DropDownArrowXP:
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
