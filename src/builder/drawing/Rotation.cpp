#include "builder/drawing/Rotation.h"

#include <cmath>
#include <numbers>

namespace brevora {

namespace {

// trunc() of a product that is a whole number in exact arithmetic must not
// fall to the next integer because cos(90) or sin(180) is 1e-16 instead of 0.
long long truncExact(double value)
{
    constexpr double kNoise = 1e-9;
    return static_cast<long long>(std::trunc(value + (value >= 0 ? kNoise : -kNoise)));
}

} // namespace

void rotateBitmap(QRgb background, const QImage& source, QImage& target, double degrees, int cx,
                  int cy)
{
    const QImage rgb = source.convertToFormat(QImage::Format_RGB888); // shares source when it is RGB888
    const int width = rgb.width();
    const int height = rgb.height();
    target = QImage(width, height, QImage::Format_RGB888);
    if (target.isNull())
        return;
    const double theta = -degrees * std::numbers::pi / 180.0;
    const double cosine = std::cos(theta);
    const double sine = std::sin(theta);
    const uchar fill[3] = {uchar(qRed(background)), uchar(qGreen(background)), uchar(qBlue(background))};
    for (int y = height - 1; y >= 0; --y) {
        uchar* out = target.scanLine(y);
        const long long g = 2LL * y - 2LL * cy + 1;
        for (int x = width - 1; x >= 0; --x) {
            const long long h = 2LL * x - 2LL * cx + 1;
            const long long o = truncExact(double(h) * cosine - double(g) * sine);
            const long long t = truncExact(double(h) * sine + double(g) * cosine);
            const long long sx = (o - 1) / 2 + cx;
            const long long sy = (t - 1) / 2 + cy;
            const uchar* from = (sx >= 0 && sx < width && sy >= 0 && sy < height)
                ? rgb.constScanLine(int(sy)) + sx * 3
                : fill;
            out[x * 3] = from[0];
            out[x * 3 + 1] = from[1];
            out[x * 3 + 2] = from[2];
        }
    }
}

} // namespace brevora
