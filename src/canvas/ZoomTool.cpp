#include "canvas/ZoomTool.h"

#include "canvas/ChildWin.h"
#include "canvas/PageCanvas.h"

namespace brevora {

void ZoomTool::release(const PointerEvent&)
{
    const QRect band = window_.PaintBox1->band();
    if (band.isNull() || band.isEmpty())
        return;
    window_.zoomToPageRect(window_.bandToPage(band));
}

} // namespace brevora
