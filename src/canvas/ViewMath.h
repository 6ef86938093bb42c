#pragma once
// The arithmetic of the document window's view: the zoom range, the conversions between
// canvas and page-bitmap pixels (always truncating toward zero) and the zoom texts.
#include <QSize>
#include <QString>

namespace brevora {

constexpr double kMinZoom = 0.05;
constexpr double kMaxZoom = 16.0;

// True when the view may take this zoom.
bool zoomAllowed(double z);

// canvas pixel -> page pixel and back.
int canvasToPage(double c, double zoom);
int pageToCanvas(double p, double zoom);

// The canvas is always trunc(bitmap width x zoom) by trunc(bitmap height x zoom).
QSize canvasSize(QSize bitmap, double zoom);

// The zoom asked for by the text of the zoom box: the number at its start x 0.01
// ("150%" gives 1.5). Text that starts with no number gives 0.
double zoomFromText(const QString& text);

// "150%": the zoom as a whole percentage, as setZoom writes it.
QString zoomPercentText(double zoom);

// The percentage in full precision ("33.3333333333333%"), as shown after a zoom-tool
// drag and when a window is activated.
QString zoomPercentTextFull(double zoom);

// "Fit in Window": the smaller of the two ratios, so the whole pasteboard fits.
double fitZoom(QSize client, QSize bitmap);

// The zoom tool: the zoom that makes a dragged page rectangle fill the window, or 0
// when the rectangle is empty.
double zoomToRect(QSize client, int rectWidth, int rectHeight);

} // namespace brevora
