/*
 * Paints each tool bar picture by hand into a transparent 24 by 24 pixmap. toolIcon makes the
 * pixmap and paint draws the shapes for one IconId with antialiasing. box is the shared outlined
 * rectangle that many pictures start from. Coordinates are in pixmap pixels; the half-pixel
 * offsets put the thin outlines on pixel centres.
 */
#include "canvas/ToolIcons.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace brevora {

namespace {

// Shared colours: the outline ink, the blue fill and the paper tone.
const QColor kInk(40, 40, 40);
const QColor kBlueFill(90, 140, 220);
const QColor kPaper(252, 252, 248);

// Draws an outlined rectangle in the ink pen, filled with the paper tone unless another fill is
// given; the pen and brush stay set, and several cases below draw further strokes with them.
void box(QPainter& g, QRectF r, QColor fill = kPaper)
{
    g.setPen(QPen(kInk, 1.2));
    g.setBrush(fill);
    g.drawRect(r);
}

void paint(QPainter& g, IconId id)
{
    g.setRenderHint(QPainter::Antialiasing);
    switch (id) {
    case IconId::Move: {
        // A pointer arrow: from the tip at (6, 3) down the left edge, in to a notch, out along the
        // tail and back, closed to the tip; it is filled dark and outlined in white.
        QPainterPath arrow;
        arrow.moveTo(6, 3);
        arrow.lineTo(6, 19);
        arrow.lineTo(10, 15);
        arrow.lineTo(13, 21);
        arrow.lineTo(15.5, 20);
        arrow.lineTo(12.5, 14);
        arrow.lineTo(18, 14);
        arrow.closeSubpath();
        g.setPen(QPen(Qt::white, 1));
        g.setBrush(kInk);
        g.drawPath(arrow);
        break;
    }
    case IconId::Edit:
        // A box with an I-beam inside: a vertical stroke with short bars across its top and
        // bottom.
        box(g, QRectF(3.5, 3.5, 17, 17));
        g.setPen(QPen(kInk, 1.5));
        g.drawLine(12, 6, 12, 18);
        g.drawLine(10, 6, 14, 6);
        g.drawLine(10, 18, 14, 18);
        break;
    case IconId::EditText:
        // A box with a T made of two strokes.
        box(g, QRectF(3.5, 3.5, 17, 17));
        g.setPen(QPen(kInk, 1.5));
        g.drawLine(7, 8, 17, 8);
        g.drawLine(12, 8, 12, 17);
        break;
    case IconId::Zoom:
        // A magnifying glass: a lens of radius 6 centred at (10, 10), a thicker handle toward the
        // lower right and a plus sign inside the lens.
        g.setPen(QPen(kInk, 2));
        g.setBrush(QColor(220, 235, 255));
        g.drawEllipse(QPointF(10, 10), 6, 6);
        g.setPen(QPen(kInk, 3));
        g.drawLine(14, 14, 20, 20);
        g.setPen(QPen(kInk, 1.5));
        g.drawLine(7, 10, 13, 10);
        g.drawLine(10, 7, 10, 13);
        break;
    case IconId::HTMLBox:
        box(g, QRectF(2.5, 4.5, 19, 15));
        g.setPen(QPen(QColor(0, 90, 180), 1.5));
        // The tag text uses the painter's current font, centred in the same rectangle as the box.
        g.drawText(QRectF(2.5, 4.5, 19, 15), Qt::AlignCenter, "</>");
        break;
    case IconId::TextBox:
        box(g, QRectF(2.5, 4.5, 19, 15));
        g.setPen(QPen(kInk, 1));
        {
            // A bold serif A at 13 pixels; Qt substitutes a close font when this family is not
            // installed.
            QFont f("Liberation Serif");
            f.setPixelSize(13);
            f.setBold(true);
            g.setFont(f);
        }
        g.drawText(QRectF(2.5, 4.5, 19, 15), Qt::AlignCenter, "A");
        break;
    case IconId::PictureBox:
        // A light box with a green hill polygon along its bottom edge and a yellow sun circle.
        box(g, QRectF(2.5, 4.5, 19, 15), QColor(200, 225, 250));
        g.setPen(Qt::NoPen);
        g.setBrush(QColor(70, 150, 70));
        g.drawPolygon(QPolygonF({QPointF(3, 19), QPointF(9, 11), QPointF(14, 17), QPointF(17, 14), QPointF(21, 19)}));
        g.setBrush(QColor(240, 200, 40));
        g.drawEllipse(QPointF(16, 9), 2, 2);
        break;
    case IconId::Line:
        g.setPen(QPen(kInk, 2));
        g.drawLine(3, 12, 21, 12);
        break;
    case IconId::Table:
        // The pen set by box stays in use, so two horizontal lines at y 9.5 and 14.5 and two
        // vertical lines at x 9 and 15 split the box into a 3 by 3 grid.
        box(g, QRectF(2.5, 4.5, 19, 15));
        g.drawLine(QPointF(2.5, 9.5), QPointF(21.5, 9.5));
        g.drawLine(QPointF(2.5, 14.5), QPointF(21.5, 14.5));
        g.drawLine(QPointF(9, 4.5), QPointF(9, 19.5));
        g.drawLine(QPointF(15, 4.5), QPointF(15, 19.5));
        break;
    case IconId::Button:
        g.setPen(QPen(QColor(127, 157, 185), 1.2));
        g.setBrush(QColor(235, 235, 228));
        // A rounded button face with a dash standing for its caption.
        g.drawRoundedRect(QRectF(2.5, 7.5, 19, 10), 3, 3);
        g.setPen(QPen(kInk, 1.5));
        g.drawLine(8, 12.5, 16, 12.5);
        break;
    case IconId::Check:
        box(g, QRectF(5.5, 5.5, 13, 13), Qt::white);
        g.setPen(QPen(QColor(33, 161, 33), 2.2));
        // A check mark in two strokes: down to (11, 15), then up to (16, 8).
        g.drawLine(8, 12, 11, 15);
        g.drawLine(11, 15, 16, 8);
        break;
    case IconId::Radio:
        g.setPen(QPen(kInk, 1.2));
        g.setBrush(Qt::white);
        // An outer ring with a filled dot of radius 3 at the same centre.
        g.drawEllipse(QPointF(12, 12), 7, 7);
        g.setPen(Qt::NoPen);
        g.setBrush(QColor(33, 161, 33));
        g.drawEllipse(QPointF(12, 12), 3, 3);
        break;
    case IconId::TxtField:
        box(g, QRectF(2.5, 8.5, 19, 8), Qt::white);
        // The pen left by box draws the text caret near the left end of the field.
        g.drawLine(QPointF(6, 10.5), QPointF(6, 14.5));
        break;
    case IconId::TxtArea:
        box(g, QRectF(2.5, 3.5, 19, 17), Qt::white);
        g.setPen(QPen(QColor(150, 150, 150), 1));
        // Four grey text lines at y 7, 10, 13 and 16; the next step, 19, is past the bound of 17.
        for (int y = 7; y <= 17; y += 3)
            g.drawLine(5, y, 16, y);
        break;
    case IconId::List:
        box(g, QRectF(2.5, 8.5, 19, 8), Qt::white);
        g.setBrush(QColor(193, 211, 251));
        // Only the brush changes, so the drop-down button at the right end keeps the box's
        // outline; the arrow triangle after it is filled with no outline.
        g.drawRect(QRectF(15.5, 8.5, 6, 8));
        g.setBrush(kInk);
        g.setPen(Qt::NoPen);
        g.drawPolygon(QPolygonF({QPointF(16.5, 11), QPointF(20.5, 11), QPointF(18.5, 14)}));
        break;
    case IconId::MediaBox:
        // A dark screen with a yellow play triangle.
        box(g, QRectF(2.5, 4.5, 19, 15), QColor(30, 30, 30));
        g.setPen(Qt::NoPen);
        g.setBrush(QColor(255, 255, 0));
        g.drawPolygon(QPolygonF({QPointF(9, 8), QPointF(17, 12), QPointF(9, 16)}));
        break;
    case IconId::ImageMap:
        // A dashed, unfilled hotspot outline with a pointer made of two strokes.
        g.setPen(QPen(QColor(0, 0, 255), 1.2, Qt::DashLine));
        g.setBrush(Qt::NoBrush);
        g.drawRect(QRectF(3.5, 5.5, 17, 13));
        g.setPen(QPen(kInk, 1.5));
        g.drawLine(10, 9, 10, 16);
        g.drawLine(10, 9, 15, 14);
        break;
    case IconId::Rotate:
        g.setPen(QPen(kInk, 1.8));
        g.setBrush(Qt::NoBrush);
        // drawArc takes angles in sixteenths of a degree: the arc starts at 30 degrees and sweeps
        // 280, leaving an 80-degree gap.
        g.drawArc(QRectF(5, 5, 14, 14), 30 * 16, 280 * 16);
        break;
    case IconId::New:
        // A blank page: a tall white rectangle.
        box(g, QRectF(5.5, 2.5, 13, 19), Qt::white);
        break;
    case IconId::Open:
        g.setPen(QPen(kInk, 1.2));
        g.setBrush(QColor(240, 200, 80));
        // A yellow folder with a tab at its upper left.
        g.drawPolygon(QPolygonF({QPointF(2.5, 6.5), QPointF(9, 6.5), QPointF(11, 8.5), QPointF(21.5, 8.5),
                                 QPointF(21.5, 19.5), QPointF(2.5, 19.5)}));
        break;
    case IconId::Save:
        // A blue disk shape with a white label at its top and a white shutter at its bottom; both
        // white rectangles keep the box's pen.
        box(g, QRectF(3.5, 3.5, 17, 17), kBlueFill);
        g.setBrush(Qt::white);
        g.drawRect(QRectF(7.5, 3.5, 9, 6));
        g.drawRect(QRectF(6.5, 13.5, 11, 7));
        break;
    case IconId::Import:
        // A tray with a green arrow pointing down into it.
        box(g, QRectF(2.5, 8.5, 19, 12));
        g.setPen(QPen(QColor(0, 130, 0), 2));
        g.drawLine(12, 2, 12, 14);
        g.drawLine(8, 10, 12, 14);
        g.drawLine(16, 10, 12, 14);
        break;
    case IconId::Build:
        g.setPen(QPen(kInk, 1.2));
        g.setBrush(QColor(200, 120, 60));
        // A stack of bricks: row r, counted from the bottom, holds 3 − r bricks of 6 by 5, shifted
        // right 3 and up 5 per row; for r = 2 the one brick sits at x 9.5, y 5.5.
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 3 - r; ++c)
                g.drawRect(QRectF(3.5 + c * 6 + r * 3, 15.5 - r * 5, 6, 5));
        break;
    case IconId::Upload:
        g.setPen(QPen(kInk, 1.2));
        g.setBrush(QColor(220, 235, 255));
        // A cloud-like ellipse with a blue arrow pointing up out of it.
        g.drawEllipse(QRectF(3, 9, 18, 11));
        g.setPen(QPen(QColor(0, 90, 180), 2));
        g.drawLine(12, 3, 12, 16);
        g.drawLine(8, 7, 12, 3);
        g.drawLine(16, 7, 12, 3);
        break;
    case IconId::App:
        g.setPen(Qt::NoPen);
        g.setBrush(QColor(28, 58, 112));
        // A dark rounded square over the whole 24 pixels, with a white page on it carrying two
        // coloured blocks; box sets the ink pen again after it was cleared.
        g.drawRoundedRect(QRectF(0.5, 0.5, 23, 23), 4, 4);
        box(g, QRectF(5.5, 3.5, 13, 17), Qt::white);
        g.setPen(Qt::NoPen);
        g.setBrush(QColor(250, 200, 60));
        g.drawRect(QRectF(7, 5, 6, 5));
        g.setBrush(QColor(120, 180, 90));
        g.drawRect(QRectF(14, 5, 3, 9));
        break;
    case IconId::Hyperlink:
        g.setPen(QPen(QColor(0, 0, 200), 2));
        g.setBrush(Qt::NoBrush);
        // Two overlapping rounded chain links, outlined only.
        g.drawRoundedRect(QRectF(3, 9, 10, 6), 3, 3);
        g.drawRoundedRect(QRectF(11, 9, 10, 6), 3, 3);
        break;
    }
}

} // namespace

QIcon toolIcon(IconId id)
{
    QPixmap p(24, 24);
    // Filling with transparency first keeps the areas that paint leaves untouched see-through.
    p.fill(Qt::transparent);
    QPainter g(&p);
    paint(g, id);
    // The painter is ended before the pixmap is wrapped, so the icon copies a finished picture.
    g.end();
    return QIcon(p);
}

} // namespace brevora
