#include "canvas/DrawTool.h"

#include "canvas/DocumentWindow.h"
#include "canvas/PageCanvas.h"
#include "model/ObjectCreation.h"
#include "model/PageObjects.h"

namespace brevora {

void DrawTool::release(const PointerEvent&)
{
    const QRect band = window_.canvas->band();
    PageHeaderList* page = window_.currentPage;
    const ToolInfo& info = toolInfo(tool_);
    // A click without a drag draws nothing; a line, made horizontal, needs only a width.
    const bool flatAllowed = info.kind == kLineBox;
    if (!page || info.kind == 0 || band.isNull() || band.width() <= 1 || (band.height() <= 1 && !flatAllowed))
        return;
    PageObjectBase* o = createObjectFromDrag(window_.doc, *page, info.kind, band.left(), band.top(),
                                             band.right() + 1, band.bottom() + 1, window_.zoom,
                                             window_.prefs, info.radio);
    if (!o)
        return;
    DocumentWindow& window = window_;
    window.edits().begin().created(o, page);
    window.selectObject(o);
    // The tool that follows takes over (this tool may be gone after the signal). The
    // tools of the text, HTML and table boxes open the new box in its editor.
    emit window.toolRequested(toolAfterDrawing(tool_, window.prefs));
}

} // namespace brevora
