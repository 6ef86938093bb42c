// Rotation by inverse mapping, area-average downscaling and the geometry of
// rotated boxes, checked pixel for pixel on small cases.
#include <gtest/gtest.h>

#include "builder/drawing/Rotation.h"
#include "builder/drawing/Resampling.h"

#include <cmath>
#include <numbers>

using namespace brevora;

namespace {

// Every pixel a different colour.
QImage numbered(int width, int height)
{
    // Channels use different multipliers, so a wrong source coordinate shows as a wrong colour:
    // (1, 0) is (17, 0, 7) and (0, 1) is (0, 29, 13).
    QImage image(width, height, QImage::Format_RGB888);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, qRgb(x * 17 % 256, y * 29 % 256, (x * 7 + y * 13) % 256));
    return image;
}

// The rotation formula with exact sines and cosines for multiples of 90.
QPoint sourceOf(int x, int y, int cx, int cy, int quarterTurns)
{
    // The tables hold cos and sin of minus the angle. `quarterTurns & 3` keeps the index in 0..3.
    const int cosines[4] = {1, 0, -1, 0};
    const int sines[4] = {0, -1, 0, 1};  // theta = -angle
    const int c = cosines[quarterTurns & 3], s = sines[quarterTurns & 3];
    // `h` and `g` are doubled offsets from the centre of pixel (`cx`, `cy`), with pixel centres at
    // odd values, so the arithmetic stays exact in integers.
    const int h = 2 * x - 2 * cx + 1, g = 2 * y - 2 * cy + 1;
    const int o = h * c - g * s, t = h * s + g * c;
    // Integer division truncates towards zero, like `std::trunc` in the odd-angle test. At one
    // quarter turn about (3, 2), target (3, 2) gives h = g = 1, o = 1, t = −1, and so source (3,
    // 1).
    return {(o - 1) / 2 + cx, (t - 1) / 2 + cy};
}

} // namespace

TEST(Clrotator, QuarterTurnsMatchTheInverseMappingPixelForPixel)
{
    const QRgb background = qRgb(1, 2, 3);
    const QImage source = numbered(7, 5);
    for (int quarter = 0; quarter < 4; ++quarter) {
        // A corner centre and an off-centre one make part of each turn map outside the picture,
        // where the background must appear.
        for (const QPoint centre : {QPoint(3, 2), QPoint(0, 0), QPoint(5, 1)}) {
            SCOPED_TRACE(testing::Message() << quarter * 90 << " degrees about " << centre.x() << "," << centre.y());
            QImage target;
            rotateBitmap(background, source, target, quarter * 90.0, centre.x(), centre.y());
            // The target is resized to the source and kept RGB888 whatever the angle.
            ASSERT_EQ(target.size(), source.size());
            ASSERT_EQ(target.format(), QImage::Format_RGB888);
            for (int y = 0; y < 5; ++y)
                for (int x = 0; x < 7; ++x) {
                    const QPoint from = sourceOf(x, y, centre.x(), centre.y(), quarter);
                    const QRgb want = source.rect().contains(from) ? source.pixel(from) : background;
                    ASSERT_EQ(target.pixel(x, y), want) << x << "," << y;
                }
        }
    }
}

TEST(Clrotator, NinetyDegreesOfA40By20BoxKeepsItsSizeAndFillsTheRestWithBackground)
{
    const QImage source = numbered(40, 20);
    QImage target;
    // Turned 90 degrees about (20, 10), only the band x = 10..29 receives source pixels. For
    // example, target (10, 0) reads source (10, 19).
    rotateBitmap(qRgb(255, 255, 255), source, target, 90, 20, 10);
    ASSERT_EQ(target.size(), QSize(40, 20));
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 40; ++x) {
            if (x < 10 || x >= 30)
                ASSERT_EQ(target.pixel(x, y), qRgb(255, 255, 255)) << x << "," << y;
            else  // clockwise: the source's top row becomes the right-hand column
                ASSERT_EQ(target.pixel(x, y), source.pixel(y + 10, 29 - x)) << x << "," << y;
        }
}

TEST(Clrotator, OddAnglesFollowTheFormula)
{
    const QImage source = numbered(9, 6);
    for (double degrees : {30.0, -45.0, 137.0}) {
        QImage target;
        rotateBitmap(qRgb(0, 0, 0), source, target, degrees, 4, 3);
        // The angle is negated into radians. Each product is truncated before halving, so the
        // expected pixel follows the same rounding as the integer version.
        const double theta = -degrees * std::numbers::pi / 180;
        for (int y = 0; y < 6; ++y)
            for (int x = 0; x < 9; ++x) {
                // With centre (4, 3), h = 2x − 2·4 + 1 and g = 2y − 2·3 + 1.
                const int h = 2 * x - 8 + 1, g = 2 * y - 6 + 1;
                const int o = int(std::trunc(h * std::cos(theta) - g * std::sin(theta)));
                const int t = int(std::trunc(h * std::sin(theta) + g * std::cos(theta)));
                const QPoint from((o - 1) / 2 + 4, (t - 1) / 2 + 3);
                const QRgb want = source.rect().contains(from) ? source.pixel(from) : qRgb(0, 0, 0);
                ASSERT_EQ(target.pixel(x, y), want) << degrees << ": " << x << "," << y;
            }
    }
}

namespace {

// The area average, written out: rows [trunc(k / e + s0), trunc(s0 + (k + 1) / e)).
QRgb averaged(const QImage& source, int i, int j, const QRect& target, const QRect& from)
{
    // The scales are target over source and are at most 1 in these cases. Each target pixel then
    // covers 1 / scale source pixels.
    const double ey = double(target.height()) / from.height();
    const double ex = double(target.width()) / from.width();
    const int k = i - target.y(), l = j - target.x();
    // In the 6 × 3 to 4 × 2 case, ex = 2/3. Column 0 reads source column 0 only, and column 1
    // reads columns trunc(1.5) = 1 up to 3, so blocks of one and two alternate.
    const int rowBegin = int(std::trunc(k / ey + from.y())), rowEnd = int(std::trunc(from.y() + (k + 1) / ey));
    const int colBegin = int(std::trunc(l / ex + from.x())), colEnd = int(std::trunc(from.x() + (l + 1) / ex));
    int r = 0, g = 0, b = 0, n = 0;
    for (int y = rowBegin; y < rowEnd; ++y)
        for (int x = colBegin; x < colEnd; ++x, ++n) {
            r += qRed(source.pixel(x, y));
            g += qGreen(source.pixel(x, y));
            b += qBlue(source.pixel(x, y));
        }
    // Sums are divided with integer truncation; `n` is at least 1 because each block covers at
    // least one pixel when shrinking or copying 1:1.
    return qRgb(r / n, g / n, b / n);
}

} // namespace

TEST(Graphicstransformer, AreaAverageMatchesTheFormulaPixelForPixel)
{
    struct Case {
        QSize source;
        QRect from;
        QRect to;
    };
    const Case cases[] = {
        {{4, 4}, {0, 0, 4, 4}, {0, 0, 2, 2}},   // 2:1, whole blocks
        {{6, 3}, {0, 0, 6, 3}, {0, 0, 4, 2}},   // uneven ratio 1.5
        {{9, 7}, {0, 0, 9, 7}, {1, 2, 4, 3}},   // offset target
        {{9, 7}, {2, 1, 6, 6}, {0, 0, 3, 2}},   // part of the source
        {{5, 5}, {0, 0, 5, 5}, {0, 0, 5, 5}},   // 1:1 copies
    };
    for (const Case& c : cases) {
        const QImage source = numbered(c.source.width(), c.source.height());
        // The (9, 9, 9) fill must survive outside `c.to`, which shows the call writes nothing
        // beyond the target rectangle.
        QImage target(10, 10, QImage::Format_RGB888);
        target.fill(qRgb(9, 9, 9));
        downscaleAreaAverage(source, target, c.to, c.from);
        for (int i = 0; i < 10; ++i)
            for (int j = 0; j < 10; ++j) {
                const QRgb want = c.to.contains(j, i) ? averaged(source, i, j, c.to, c.from) : qRgb(9, 9, 9);
                ASSERT_EQ(target.pixel(j, i), want) << c.to.width() << "x" << c.to.height() << " at " << j << "," << i;
            }
    }
}

TEST(Graphicstransformer, AreaAverageOfTwoByTwoBlocksIsTheirMean)
{
    QImage source(2, 2, QImage::Format_RGB888);
    source.setPixel(0, 0, qRgb(0, 0, 0));
    source.setPixel(1, 0, qRgb(100, 40, 8));
    source.setPixel(0, 1, qRgb(200, 80, 16));
    source.setPixel(1, 1, qRgb(100, 40, 0));
    QImage target(1, 1, QImage::Format_RGB888);
    downscaleAreaAverage(source, target, QRect(0, 0, 1, 1), QRect(0, 0, 2, 2));
    // Red is (0 + 100 + 200 + 100) / 4 = 100, green is 160 / 4 = 40, and blue is 24 / 4 = 6.
    EXPECT_EQ(target.pixel(0, 0), qRgb(100, 40, 6));
}

TEST(Graphicstransformer, SourceAreasOutsideThePictureRepeatThePreviousPixel)
{
    const QImage source = numbered(2, 2);
    QImage target(4, 1, QImage::Format_RGB888);
    target.fill(qRgb(9, 9, 9));
    // Columns 2 and 3 of the source rectangle lie outside the 2 x 2 picture.
    downscaleAreaAverage(source, target, QRect(0, 0, 4, 1), QRect(0, 0, 4, 1));
    EXPECT_EQ(target.pixel(0, 0), source.pixel(0, 0));
    EXPECT_EQ(target.pixel(1, 0), source.pixel(1, 0));
    // Columns 2 and 3 both come back as the last real source pixel of the row.
    EXPECT_EQ(target.pixel(2, 0), source.pixel(1, 0));
    EXPECT_EQ(target.pixel(3, 0), source.pixel(1, 0));
}

TEST(Graphicstransformer, RotatedGeometry)
{
    // Turning the segment from (10, 10) to (20, 10) by 90 degrees about its start ends at (10,
    // 20), because y grows downwards.
    const QPointF end = rotateSegmentEnd({10, 10}, {20, 10}, 90);
    EXPECT_NEAR(end.x(), 10, 1e-9);
    EXPECT_NEAR(end.y(), 20, 1e-9);  // clockwise on screen: right turns to down

    // The 40 × 20 box turns about its centre (20, 10). Corner (0, 0) has offset (−20, −10), which
    // becomes (10, −20) and then (30, −10).
    const auto corners = rotatedCorners(QRectF(0, 0, 40, 20), 90);
    EXPECT_NEAR(corners[0].x(), 30, 1e-9);
    EXPECT_NEAR(corners[0].y(), -10, 1e-9);
    EXPECT_EQ(rotatedBoundingSize(QRectF(0, 0, 40, 20), 90), QSize(20, 40));
    // The diagonal extent 10·√2 ≈ 14.14 is rounded up to 15.
    EXPECT_EQ(rotatedBoundingSize(QRectF(0, 0, 10, 10), 45), QSize(15, 15));  // 14.14 up
    EXPECT_EQ(rotatedBoundingSize(QRectF(0, 0, 40, 20), 0), QSize(40, 20));
}

TEST(Graphicstransformer, PaintRotatedUsesASquareWorkBitmap)
{
    QImage source(40, 20, QImage::Format_RGB888);
    source.fill(qRgb(200, 0, 0));
    QImage work;
    QRect painted;
    ASSERT_TRUE(paintRotated(source, 90, work, painted));
    // A 45 × 45 square is larger than the 40 × 20 box's diagonal of about 44.7, so the box fits in
    // it at any angle.
    EXPECT_EQ(work.size(), QSize(45, 45));
    EXPECT_NEAR(painted.width(), 20, 1);
    EXPECT_NEAR(painted.height(), 40, 1);
    EXPECT_EQ(work.pixelColor(painted.center()).rgb(), qRgb(200, 0, 0));
    // Work pixels outside the turned box stay fully transparent.
    EXPECT_EQ(qAlpha(work.pixel(0, 0)), 0);

    std::string error;
    QImage tooWide(40000, 1, QImage::Format_RGB888);
    // The failure is reported through the return value and the optional error text.
    EXPECT_FALSE(paintRotated(tooWide, 10, work, painted, &error));
    EXPECT_EQ(error, "allocation error");
}
