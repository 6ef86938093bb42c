/*
 * Pixel-level helpers for the 32-bit page bitmap: converting colours between packed Colour values
 * and QColor, decoding stored text, fonts sized for 96 dpi, filled borders, inverted dotted
 * outlines and rectangles, compositing with a transparent key or partial opacity,
 * nearest-neighbour rotation, and copying an area out onto white. Inversion XORs the three colour
 * bytes, so inverting the same pixels twice restores them. Every pixel loop reads scan lines as
 * QRgb, so the target images must hold 32-bit pixels.
 */
#include "canvas/DrawSupport.h"

#include <QPainter>
#include <QStringDecoder>
#include <cmath>

namespace brevora {

// Red sits in the lowest byte: 0x00FF8000 gives red 0x00, green 0x80 and blue 0xFF. kNoColour is
// shown as white.
QColor toQColor(Colour c)
{
    if (c == kNoColour)
        return Qt::white;
    return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF);
}

// Reverses toQColor's packing and drops alpha.
Colour fromQColor(const QColor& c) { return c.red() | (c.green() << 8) | (c.blue() << 16); }

// The text is first decoded as strict UTF-8, and any error switches to decoding each byte as one
// character. For example, a lone byte 0xE9 is invalid UTF-8 and becomes U+00E9.
QString fromStored(const std::string& bytes)
{
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString s = utf8(QByteArrayView(bytes.data(), qsizetype(bytes.size())));
    if (!utf8.hasError())
        return s;
    // Windows-1252: Latin-1 except the 0x80..0x9F block.
    static const char16_t k80[32] = {0x20AC, 0x81, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                     0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x8D, 0x017D, 0x8F,
                                     0x90, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                     0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x9D, 0x017E, 0x0178};
    QString out;
    out.reserve(qsizetype(bytes.size()));
    for (unsigned char ch : bytes)
        out.append(ch >= 0x80 && ch < 0xA0 ? QChar(k80[ch - 0x80]) : QChar(ch));
    return out;
}

// Points are converted to pixels at 96 dpi, so 12 points gives 16 pixels, with a minimum of 1;
// antialiasing is turned off so glyphs are plain pixels.
QFont pointFont(const std::string& family, int points, bool bold, bool italic, bool underline)
{
    QFont f(QString::fromStdString(family));
    // The page bitmap is measured at 96 dots per inch, as the screen the design came from.
    f.setPixelSize(std::max(1, static_cast<int>(std::lround(points * 96.0 / 72.0))));
    f.setBold(bold);
    f.setItalic(italic);
    f.setUnderline(underline);
    f.setStyleStrategy(QFont::NoAntialias);
    return f;
}

// Right and bottom are exclusive: boxRect(0, 0, 10, 5) is 10 × 5 and covers x from 0 to 9.
QRect boxRect(int l, int t, int r, int b) { return QRect(QPoint(l, t), QPoint(r - 1, b - 1)); }

// The border is drawn inside r and clamped to r's size: a 10 × 4 box with b = 3 has top and bottom
// bands that overlap, which fills the box solid.
void drawClosedBorder(QImage& img, const QRect& r, int b, Colour colour)
{
    if (b <= 0 || r.isEmpty())
        return;
    QPainter g(&img);
    const QColor c = toQColor(colour);
    const int bw = std::min(b, r.width());
    const int bh = std::min(b, r.height());
    g.fillRect(QRect(r.left(), r.top(), r.width(), bh), c);
    g.fillRect(QRect(r.left(), r.bottom() - bh + 1, r.width(), bh), c);
    g.fillRect(QRect(r.left(), r.top(), bw, r.height()), c);
    g.fillRect(QRect(r.right() - bw + 1, r.top(), bw, r.height()), c);
}

namespace {

// Pixels outside the image are ignored; alpha is left as it is.
inline void invertPixel(QImage& img, int x, int y)
{
    if (x < 0 || y < 0 || x >= img.width() || y >= img.height())
        return;
    auto* line = reinterpret_cast<QRgb*>(img.scanLine(y));
    line[x] ^= 0x00FFFFFF;
}

} // namespace

// The sides start two rows below the top and stop before the bottom, so no corner is flipped
// twice. A one-row or one-column rectangle is flipped only once.
void drawDottedOutline(QImage& img, const QRect& r)
{
    if (r.isEmpty())
        return;
    // Every other pixel, counted along the whole outline, as a focus rectangle does.
    for (int x = r.left(); x <= r.right(); x += 2) {
        invertPixel(img, x, r.top());
        if (r.bottom() != r.top())
            invertPixel(img, x, r.bottom());
    }
    for (int y = r.top() + 2; y < r.bottom(); y += 2) {
        invertPixel(img, r.left(), y);
        if (r.right() != r.left())
            invertPixel(img, r.right(), y);
    }
}

// The rectangle is clipped to the image first, so a rectangle wholly outside it changes nothing.
void invertRect(QImage& img, const QRect& r)
{
    const QRect c = r.intersected(img.rect());
    for (int y = c.top(); y <= c.bottom(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(img.scanLine(y));
        for (int x = c.left(); x <= c.right(); ++x)
            line[x] ^= 0x00FFFFFF;
    }
}

// Opacity 0, 100 or any value outside 1..99 means a plain copy with no blending.
bool blends(int opacity) { return opacity >= 1 && opacity <= 99; }

// Pixels whose RGB equals the key are skipped, and the rest are copied opaque or mixed linearly.
// With opacity 25, an underlying 200 and an overlaid 0 give 200 + round(-50) = 150.
void composite(QImage& img, const QImage& box, QPoint at, std::optional<QRgb> transparent,
               int opacity)
{
    const QRect target = QRect(at, box.size()).intersected(img.rect());
    if (target.isEmpty())
        return;
    const QImage src = box.format() == QImage::Format_RGB32 || box.format() == QImage::Format_ARGB32
        ? box
        : box.convertToFormat(QImage::Format_RGB32);
    const bool blend = blends(opacity);
    const QRgb key = transparent ? (*transparent & 0x00FFFFFF) : 0;
    for (int y = target.top(); y <= target.bottom(); ++y) {
        auto* dst = reinterpret_cast<QRgb*>(img.scanLine(y));
        const auto* s = reinterpret_cast<const QRgb*>(src.constScanLine(y - at.y()));
        for (int x = target.left(); x <= target.right(); ++x) {
            const QRgb p = s[x - at.x()];
            if (transparent && (p & 0x00FFFFFF) == key)
                continue;
            if (!blend) {
                dst[x] = 0xFF000000 | p;
                continue;
            }
            const QRgb u = dst[x];
            auto mix = [opacity](int under, int over) {
                return under + static_cast<int>(std::lround((over - under) * opacity / 100.0));
            };
            dst[x] = qRgb(mix(qRed(u), qRed(p)), mix(qGreen(u), qGreen(p)), mix(qBlue(u), qBlue(p)));
        }
    }
}

// The output keeps the input's size and turns about its centre, so output pixels whose source
// falls outside the input get the fill colour.
QImage rotateNearest(const QImage& src, int degrees, QRgb fill)
{
    const QImage in = src.convertToFormat(QImage::Format_RGB32);
    QImage out(in.size(), QImage::Format_RGB32);
    const double a = degrees * M_PI / 180.0;
    const double c = std::cos(a), s = std::sin(a);
    const double cx = (in.width() - 1) / 2.0, cy = (in.height() - 1) / 2.0;
    for (int y = 0; y < out.height(); ++y) {
        auto* dst = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < out.width(); ++x) {
            // Clockwise on screen (y down); the source is found with the inverse turn.
            const double dx = x - cx, dy = y - cy;
            const int sx = static_cast<int>(std::lround(cx + dx * c + dy * s));
            const int sy = static_cast<int>(std::lround(cy - dx * s + dy * c));
            dst[x] = (sx >= 0 && sy >= 0 && sx < in.width() && sy < in.height())
                ? reinterpret_cast<const QRgb*>(in.constScanLine(sy))[sx]
                : (0xFF000000 | fill);
        }
    }
    return out;
}

// The result always has r's size; any part of r outside the image stays white.
QImage copyUnder(const QImage& img, const QRect& r)
{
    QImage out(r.size(), QImage::Format_RGB32);
    out.fill(Qt::white);
    const QRect c = r.intersected(img.rect());
    if (!c.isEmpty()) {
        QPainter g(&out);
        g.drawImage(c.topLeft() - r.topLeft(), img, c);
    }
    return out;
}

} // namespace brevora
