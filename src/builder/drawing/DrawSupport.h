#pragma once
// The drawing operations the canvas builds every box from: colours and fonts in the
// document's terms, the closed border, the dotted outline, inverted handles, compositing
// a box image over the page with transparency and opacity, and rotation.
#include "model/StoredText.h"
#include "model/Types.h"

#include <QColor>
#include <QFont>
#include <QImage>
#include <QRect>
#include <QString>
#include <optional>
#include <string>

namespace brevora {

// Fixed colours of the canvas.
namespace canvas_colours {
inline const QColor kBlue{0, 0, 255};
inline const QColor kGreen{0, 128, 0};
inline const QColor kYellow{255, 255, 0};
inline const QColor kGrey{128, 128, 128};
} // namespace canvas_colours

// 0x00BBGGRR -> QColor; -1 has no QColor and gives white.
QColor toQColor(Colour c);
Colour fromQColor(const QColor& c);


// A font by name and size in points, as the page bitmap (96 dots per inch) shows it.
QFont pointFont(const std::string& family, int points, bool bold = false, bool italic = false,
                bool underline = false);

// L, T, R, B (right and bottom exclusive) as a QRect.
QRect boxRect(int l, int t, int r, int b);

// Fills the ring of width b just inside the rectangle with the colour: the stroke of a
// b-pixel pen along the path inset by b/2 from the edges.
void drawClosedBorder(QImage& img, const QRect& r, int b, Colour colour);

// The dotted focus rectangle: every other pixel of the rectangle's outline inverted.
// Drawing it twice restores the pixels.
void drawDottedOutline(QImage& img, const QRect& r);

// Straight pixel operations, clipped to the image (and to `clip` when it is not null):
// a filled rectangle, a one-pixel frame on the rectangle's outermost pixels, and a
// one-pixel line between two points, both ends included.
void fillPixels(QImage& img, const QRect& r, const QColor& c);
void framePixels(QImage& img, const QRect& r, const QColor& c, const QRect& clip = QRect());
void linePixels(QImage& img, QPoint a, QPoint b, const QColor& c, const QRect& clip = QRect());

// Inverts every pixel of the rectangle (clipped to the image).
void invertRect(QImage& img, const QRect& r);

// Lays `box` over the image with its top-left at `at`. Pixels of `transparent` (when given)
// are left out. With 1 <= opacity <= 99 each channel becomes
// under + round((box - under) x opacity / 100); otherwise the box pixel replaces it.
void composite(QImage& img, const QImage& box, QPoint at, std::optional<QRgb> transparent,
               int opacity);

// True when the opacity asks for blending.
bool blends(int opacity);

// The image rotated clockwise by `degrees` about its centre into an image of the same size,
// each pixel taking the nearest source pixel; pixels with no source take `fill`.
QImage rotateNearest(const QImage& src, int degrees, QRgb fill);

// A copy of the image area under a box (pixels outside the image are white), used as the
// starting point of a box drawn into its own image.
QImage copyUnder(const QImage& img, const QRect& r);

} // namespace brevora
