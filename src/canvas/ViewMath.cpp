/*
 * Does the view's zoom arithmetic in plain functions that keep no state. The conversions between
 * canvas and page pixels truncate toward zero. Zoom texts are read from their leading number and
 * written as percentages. The fit and zoom-tool zooms are ratios of the client size to a page
 * size.
 */
#include "canvas/ViewMath.h"

#include <cmath>

namespace brevora {

bool zoomAllowed(double z) { return z >= kMinZoom && z <= kMaxZoom; }

// A zero zoom maps every canvas point to 0 instead of dividing by it. At zoom 1.5, canvas 100
// gives trunc(66.7) = 66, and −1 gives 0 rather than −1.
int canvasToPage(double c, double zoom) { return zoom == 0 ? 0 : static_cast<int>(std::trunc(c / zoom)); }

int pageToCanvas(double p, double zoom) { return static_cast<int>(std::trunc(p * zoom)); }

QSize canvasSize(QSize bitmap, double zoom)
{
    return {pageToCanvas(bitmap.width(), zoom), pageToCanvas(bitmap.height(), zoom)};
}

double zoomFromText(const QString& text)
{
    // The longest leading run that reads as a number: digits with at most one point.
    int end = 0;
    bool point = false;
    const QString t = text.trimmed();
    // For " 150.5.3%" the run stops at the second point, giving "150.5" and so a zoom of 1.505.
    while (end < t.size()) {
        const QChar ch = t[end];
        if (ch.isDigit()) {
            ++end;
        } else if (ch == '.' && !point) {
            point = true;
            ++end;
        } else {
            break;
        }
    }
    bool ok = false;
    const double v = t.left(end).toDouble(&ok);
    return ok ? v * 0.01 : 0.0;
}

QString zoomPercentText(double zoom)
{
    // llround rounds halves away from zero: a zoom of 0.125 gives "13%".
    return QString::number(static_cast<long long>(std::llround(zoom * 100.0))) + "%";
}

QString zoomPercentTextFull(double zoom) { return QString::number(zoom * 100.0, 'g', 15) + "%"; }

double fitZoom(QSize client, QSize bitmap)
{
    if (bitmap.width() <= 0 || bitmap.height() <= 0)
        return 0;
    // The smaller ratio makes the tighter dimension fit: an 800 by 600 client and a 1600 by 800
    // bitmap give min(0.5, 0.75) = 0.5.
    return std::min(double(client.width()) / bitmap.width(), double(client.height()) / bitmap.height());
}

double zoomToRect(QSize client, int rectWidth, int rectHeight)
{
    if (rectWidth <= 0 || rectHeight <= 0)
        return 0;
    // Only the longer side of the rectangle decides, and a square uses its height; a 200 by 100
    // rectangle in an 800-wide client gives 4.
    return rectWidth > rectHeight ? double(client.width()) / rectWidth
                                  : double(client.height()) / rectHeight;
}

} // namespace brevora
