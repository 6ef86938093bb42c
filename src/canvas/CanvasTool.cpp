/*
 * Makes the tool object for each tools-bar tool and holds helpers the tools share. BandTool drops
 * the selection on press and draws a normalised band while the button is down. The cursor setters
 * store their cursor in the window's PointerState and then show whichever one wins: the screen
 * cursor while it is set, otherwise the canvas cursor.
 */
#include "canvas/CanvasTool.h"

#include "builder/drawing/DrawSupport.h"
#include "canvas/DocumentWindow.h"
#include "canvas/DrawTool.h"
#include "canvas/EditorTools.h"
#include "canvas/PageCanvas.h"
#include "canvas/SelectTool.h"
#include "canvas/ZoomTool.h"

#include <algorithm>

namespace brevora {

std::unique_ptr<CanvasTool> makeCanvasTool(ToolKind tool, DocumentWindow& window)
{
    switch (tool) {
    case ToolKind::Move:
    // Move and Edit share SelectTool, which is told apart by the kind passed in; any kind not
    // listed falls to DrawTool.
    case ToolKind::Edit: return std::make_unique<SelectTool>(window, tool);
    case ToolKind::Zoom: return std::make_unique<ZoomTool>(window);
    case ToolKind::TextBox:
    case ToolKind::HTMLBox:
    case ToolKind::Table: return std::make_unique<EditorDrawTool>(window, tool);
    default: return std::make_unique<DrawTool>(window, tool);
    }
}

void BandTool::press(const PointerEvent&)
{
    if (window_.selectedItem() || window_.selection().hasMulti())
        window_.selectObject(nullptr);
}

void BandTool::move(const PointerEvent& ev)
{
    // A move with the button up changes nothing, so the band only exists between a press and its
    // release.
    if (!window_.pointer.buttonDown)
        return;
    window_.pointer.moved = true;
    window_.canvas->setBand(bandBetween(window_.pointer.pressCanvas, ev.canvas));
}

QRect bandBetween(QPoint a, QPoint b)
{
    // The corners are sorted, so the drag direction does not matter: a=(50,10) and b=(20,30) give
    // left 20, top 10, right 50, bottom 30.
    return boxRect(std::min(a.x(), b.x()), std::min(a.y(), b.y()), std::max(a.x(), b.x()), std::max(a.y(), b.y()));
}

namespace {
void showCursor(DocumentWindow& w)
{
    const PointerState& p = w.pointer;
    const QCursor& shown = p.screenCursor ? *p.screenCursor : p.canvasCursor;
    // The cursor is compared first, so an unchanged cursor is not set again on every call.
    if (w.canvas->cursor() != shown)
        w.canvas->setCursor(shown);
}
} // namespace

void setCanvasCursor(DocumentWindow& window, const QCursor& cursor)
{
    window.pointer.canvasCursor = cursor;
    showCursor(window);
}

void setScreenCursor(DocumentWindow& window, const QCursor& cursor)
{
    window.pointer.screenCursor = cursor;
    showCursor(window);
}

void resetScreenCursor(DocumentWindow& window)
{
    window.pointer.screenCursor.reset();
    showCursor(window);
}

} // namespace brevora
