#include "canvas/CanvasTool.h"

#include "canvas/ChildWin.h"
#include "canvas/DrawTool.h"
#include "canvas/EditorTools.h"
#include "canvas/PageCanvas.h"
#include "canvas/SelectTool.h"
#include "canvas/ZoomTool.h"

#include <algorithm>

namespace brevora {

std::unique_ptr<CanvasTool> makeCanvasTool(ToolKind tool, TMDIChild& window)
{
    switch (tool) {
    case ToolKind::Move:
    case ToolKind::Edit: return std::make_unique<SelectTool>(window, tool);
    case ToolKind::Zoom: return std::make_unique<ZoomTool>(window);
    case ToolKind::TextBox:
    case ToolKind::HTMLBox:
    case ToolKind::Table: return std::make_unique<EditorDrawTool>(window, tool);
    default: return std::make_unique<DrawTool>(window, tool);
    }
}

void BandTool::move(const PointerEvent& ev)
{
    if (!window_.pointer.buttonDown || !(ev.buttons & Qt::LeftButton))
        return;
    window_.pointer.moved = true;
    window_.PaintBox1->setBand(bandBetween(window_.pointer.pressCanvas, ev.canvas));
}

QRect bandBetween(QPoint a, QPoint b)
{
    return QRect(QPoint(std::min(a.x(), b.x()), std::min(a.y(), b.y())),
                 QPoint(std::max(a.x(), b.x()) - 1, std::max(a.y(), b.y()) - 1));
}

} // namespace brevora
