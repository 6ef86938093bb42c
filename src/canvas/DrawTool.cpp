#include "canvas/DrawTool.h"

#include "canvas/ChildWin.h"
#include "canvas/PageCanvas.h"
#include "model/ObjectCreation.h"

namespace brevora {

void DrawTool::release(const PointerEvent&)
{
    const QRect band = window_.PaintBox1->band();
    PageHeaderList* page = window_.currentPage;
    const ToolInfo& info = toolInfo(tool_);
    // A click without a drag draws nothing.
    if (!page || info.kind == 0 || band.isNull() || band.width() <= 1 || band.height() <= 1)
        return;
    PageObjectBase* o = createObjectFromDrag(window_.doc, *page, info.kind, band.left(), band.top(),
                                             band.right() + 1, band.bottom() + 1, window_.zoom,
                                             window_.prefs, info.radio);
    if (!o)
        return;
    window_.edits().begin().created(o, page);
    window_.selectObject(o);
    emit window_.toolRequested(toolAfterDrawing(tool_, window_.prefs));
}

} // namespace brevora
