/*
 * Pixel routines on 32-bit images that the canvas builds its boxes from. They convert colours
 * between the document's 0x00BBGGRR values and QColor, and size fonts for a 96-dpi bitmap. They
 * fill, frame, draw lines, invert, composite, rotate and copy through Rows, which reads each row
 * as QRgb, so every image they write must hold 32 bits per pixel. Rows does no bounds check except
 * in invert, so each routine clips its rectangle to the image before touching pixels.
 */
#include "builder/drawing/DrawSupport.h"

#include <QPainter>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace brevora {

namespace {

// Raw rows of a 32-bit image; one detach check for the whole operation.
struct Rows {
    // Calling the non-const bits() once makes the image's data its own before any write, so later
    // row() calls can index raw memory without further detach checks.
    explicit Rows(QImage& img) : bits(img.bits()), stride(img.bytesPerLine()), w(img.width()), h(img.height()) {}
    QRgb* row(int y) const { return reinterpret_cast<QRgb*>(bits + std::ptrdiff_t(y) * stride); }
    void invert(int x, int y) const
    {
        // Only invert checks bounds, because outline points may lie off the image while the other
        // callers clip beforehand.
        if (x >= 0 && y >= 0 && x < w && y < h)
            row(y)[x] ^= 0x00FFFFFF;
    }
    uchar* bits;
    qsizetype stride;
    int w, h;
};

} // namespace

QColor toQColor(Colour c)
{
    if (c == kNoColour)
        return Qt::white;
    // Red sits in the low byte: 0x00336699 gives red 0x99, green 0x66, blue 0x33.
    return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF);
}

Colour fromQColor(const QColor& c) { return c.red() | (c.green() << 8) | (c.blue() << 16); }

QFont pointFont(const std::string& family, int points, bool bold, bool italic, bool underline)
{
    QFont f(QString::fromStdString(family));
    // The page bitmap is measured at 96 dots per inch, as the screen the design came from.
    f.setPixelSize(std::max(1, static_cast<int>(std::lround(points * 96.0 / 72.0))));
    f.setBold(bold);
    f.setItalic(italic);
    f.setUnderline(underline);
    // Smoothed and placed at fractions of a pixel along the line, as browsers draw text.
    f.setHintingPreference(QFont::PreferVerticalHinting);
    return f;
}

// boxRect(10, 20, 30, 40) spans (10,20) to (29,39), 20 x 20 pixels.
QRect boxRect(int l, int t, int r, int b) { return QRect(QPoint(l, t), QPoint(r - 1, b - 1)); }

void drawClosedBorder(QImage& img, const QRect& r, int b, Colour colour)
{
    if (b <= 0 || r.isEmpty())
        return;
    const QColor c = toQColor(colour);
    // Clamped so a border wider than the box fills it whole: with b = 5 and width 6, the left
    // strip covers columns 0-4 and the right strip covers 1-5.
    const int bw = std::min(b, r.width());
    const int bh = std::min(b, r.height());
    fillPixels(img, QRect(r.left(), r.top(), r.width(), bh), c);
    fillPixels(img, QRect(r.left(), r.bottom() - bh + 1, r.width(), bh), c);
    fillPixels(img, QRect(r.left(), r.top(), bw, r.height()), c);
    fillPixels(img, QRect(r.right() - bw + 1, r.top(), bw, r.height()), c);
}

void drawDottedOutline(QImage& img, const QRect& r)
{
    if (r.isEmpty())
        return;
    const Rows rows(img);
    // Every other pixel, counted along the whole outline, as a focus rectangle does.
    for (int x = r.left(); x <= r.right(); x += 2) {
        rows.invert(x, r.top());
        // A one-row rectangle would otherwise have each pixel inverted twice, leaving it
        // unchanged.
        if (r.bottom() != r.top())
            rows.invert(x, r.bottom());
    }
    for (int y = r.top() + 2; y < r.bottom(); y += 2) {
        rows.invert(r.left(), y);
        if (r.right() != r.left())
            rows.invert(r.right(), y);
    }
}

void fillPixels(QImage& img, const QRect& r, const QColor& colour)
{
    const QRect c = r.intersected(img.rect());
    if (c.isEmpty())
        return;
    const Rows rows(img);
    const QRgb v = colour.rgb() | 0xFF000000;
    // Two pixels per store: most fills are whole rows of a box.
    const std::uint64_t pair = (std::uint64_t(v) << 32) | v;
    const int width = c.width();
    for (int y = c.top(); y <= c.bottom(); ++y) {
        QRgb* p = rows.row(y) + c.left();
        int x = 0;
        // An unaligned start writes one pixel first so the paired stores fall on 8-byte
        // boundaries. For width 5 that means p[0], then pairs 1-2 and 3-4; an odd remainder is
        // caught after the loop.
        if ((reinterpret_cast<std::uintptr_t>(p) & 7) != 0 && width > 0) {
            p[0] = v;
            x = 1;
        }
        for (; x + 1 < width; x += 2)
            std::memcpy(p + x, &pair, sizeof pair);
        if (x < width)
            p[x] = v;
    }
}

void framePixels(QImage& img, const QRect& r, const QColor& colour, const QRect& clip)
{
    if (r.isEmpty())
        return;
    // A null clip adds no clipping; fillPixels still clips each side to the image.
    auto fill = [&](const QRect& side) { fillPixels(img, clip.isNull() ? side : side.intersected(clip), colour); };
    fill(QRect(r.left(), r.top(), r.width(), 1));
    fill(QRect(r.left(), r.bottom(), r.width(), 1));
    fill(QRect(r.left(), r.top(), 1, r.height()));
    fill(QRect(r.right(), r.top(), 1, r.height()));
}

void linePixels(QImage& img, QPoint a, QPoint b, const QColor& colour, const QRect& clip)
{
    const QRect area = clip.isNull() ? img.rect() : clip.intersected(img.rect());
    if (area.isEmpty())
        return;
    // Horizontal and vertical lines become a fill of their normalised rectangle, which is far
    // cheaper than stepping.
    if (a.y() == b.y() || a.x() == b.x()) {
        fillPixels(img, QRect(QPoint(std::min(a.x(), b.x()), std::min(a.y(), b.y())),
                              QPoint(std::max(a.x(), b.x()), std::max(a.y(), b.y())))
                            .intersected(area),
                   colour);
        return;
    }
    const Rows rows(img);
    const QRgb v = colour.rgb() | 0xFF000000;
    // Bresenham.
    int x = a.x(), y = a.y();
    const int dx = std::abs(b.x() - x), dy = -std::abs(b.y() - y);
    const int sx = x < b.x() ? 1 : -1, sy = y < b.y() ? 1 : -1;
    // Tracing (0,0) to (3,1), with dx 3 and dy -1, sets pixels (0,0), (1,0), (2,1) and (3,1).
    int err = dx + dy;
    for (;;) {
        // Points outside the area are skipped but the walk goes on, so a line whose ends lie off
        // the image still draws its visible part.
        if (area.contains(x, y))
            rows.row(y)[x] = v;
        if (x == b.x() && y == b.y())
            break;
        const int e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            x += sx;
        }
        if (e2 <= dx) {
            err += dx;
            y += sy;
        }
    }
}

void invertRect(QImage& img, const QRect& r)
{
    const QRect c = r.intersected(img.rect());
    if (c.isEmpty())
        return;
    const Rows rows(img);
    for (int y = c.top(); y <= c.bottom(); ++y) {
        QRgb* line = rows.row(y);
        for (int x = c.left(); x <= c.right(); ++x)
            line[x] ^= 0x00FFFFFF;
    }
}

// 0, 100 and out-of-range values mean the box replaces what is under it.
bool blends(int opacity) { return opacity >= 1 && opacity <= 99; }

namespace {

// under + round((over - under) x opacity / 100), rounding halves away from zero.
inline int mix(int under, int over, int opacity)
{
    const int d = (over - under) * opacity;
    // With under 0, over 255 and opacity 50, d = 12750 and the result is 128; the reverse case
    // gives 255 - 128 = 127, so both directions round alike.
    return under + (d >= 0 ? (d + 50) / 100 : -((50 - d) / 100));
}

} // namespace

void composite(QImage& img, const QImage& box, QPoint at, std::optional<QRgb> transparent,
               int opacity)
{
    const QRect target = QRect(at, box.size()).intersected(img.rect());
    if (target.isEmpty())
        return;
    // Other formats are converted once so that scanlines can be read as QRgb.
    const QImage src = box.format() == QImage::Format_RGB32 || box.format() == QImage::Format_ARGB32
        ? box
        : box.convertToFormat(QImage::Format_RGB32);
    const bool blend = blends(opacity);
    // The alpha byte is masked off on both sides, so ARGB box pixels match the key by colour
    // alone.
    const QRgb key = transparent ? (*transparent & 0x00FFFFFF) : 0;
    const Rows rows(img);
    const int width = target.width();
    for (int y = target.top(); y <= target.bottom(); ++y) {
        QRgb* dst = rows.row(y) + target.left();
        // When `at` lies left of or above the image, the source row and column skip the
        // clipped-off part.
        const QRgb* s = reinterpret_cast<const QRgb*>(src.constScanLine(y - at.y())) + (target.left() - at.x());
        if (!blend && !transparent) {
            for (int x = 0; x < width; ++x)
                dst[x] = 0xFF000000 | s[x];
            continue;
        }
        for (int x = 0; x < width; ++x) {
            const QRgb p = s[x];
            if (transparent && (p & 0x00FFFFFF) == key)
                continue;
            if (!blend) {
                dst[x] = 0xFF000000 | p;
                continue;
            }
            const QRgb u = dst[x];
            dst[x] = qRgb(mix(qRed(u), qRed(p), opacity), mix(qGreen(u), qGreen(p), opacity),
                          mix(qBlue(u), qBlue(p), opacity));
        }
    }
}

QImage rotateNearest(const QImage& src, int degrees, QRgb fill)
{
    const QImage in = src.convertToFormat(QImage::Format_RGB32);
    QImage out(in.size(), QImage::Format_RGB32);
    const double a = degrees * M_PI / 180.0;
    const double c = std::cos(a), s = std::sin(a);
    // Centring at (w - 1) / 2 turns pixel centres symmetrically: a 4-pixel width gives cx = 1.5.
    const double cx = (in.width() - 1) / 2.0, cy = (in.height() - 1) / 2.0;
    for (int y = 0; y < out.height(); ++y) {
        auto* dst = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < out.width(); ++x) {
            // Clockwise on screen (y down); the source is found with the inverse turn.
            const double dx = x - cx, dy = y - cy;
            // Adding 0.5 before floor rounds to the nearest pixel. At 90 degrees in a 3 x 3 image,
            // output (2,1) reads source (1,0), so the top edge moves to the right.
            const int sx = static_cast<int>(std::floor(cx + dx * c + dy * s + 0.5));
            const int sy = static_cast<int>(std::floor(cy - dx * s + dy * c + 0.5));
            dst[x] = (sx >= 0 && sy >= 0 && sx < in.width() && sy < in.height())
                ? reinterpret_cast<const QRgb*>(in.constScanLine(sy))[sx]
                : (0xFF000000 | fill);
        }
    }
    return out;
}

QImage copyUnder(const QImage& img, const QRect& r)
{
    QImage out(r.size(), QImage::Format_RGB32);
    const QRect c = r.intersected(img.rect());
    // White is needed only where r leaves the image; everywhere else the copy overwrites every
    // pixel.
    if (c != r)
        out.fill(Qt::white);
    if (!c.isEmpty()) {
        const Rows rows(out);
        for (int y = c.top(); y <= c.bottom(); ++y) {
            const QRgb* from = reinterpret_cast<const QRgb*>(img.constScanLine(y)) + c.left();
            // Destination row y - r.top() and column c.left() - r.left() place the clipped copy at
            // its offset inside r.
            std::memcpy(rows.row(y - r.top()) + (c.left() - r.left()), from, std::size_t(c.width()) * sizeof(QRgb));
        }
    }
    return out;
}

} // namespace brevora
