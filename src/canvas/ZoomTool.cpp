/*
 * On release, turns the band dragged on the canvas into page coordinates and zooms the window to
 * it; a band without width or height is ignored.
 */
#include "canvas/ZoomTool.h"

#include "canvas/DocumentWindow.h"
#include "canvas/PageCanvas.h"

namespace brevora {

void ZoomTool::release(const PointerEvent&)
{
    const QRect band = window_.canvas->band();
    if (band.isNull() || band.isEmpty())
        return;
    window_.zoomToPageRect(window_.bandToPage(band));
}

} // namespace brevora
