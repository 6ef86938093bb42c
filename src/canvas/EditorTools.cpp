#include "canvas/EditorTools.h"

#include "canvas/DocumentWindow.h"
#include "canvas/EditorHost.h"
#include "canvas/PageCanvas.h"
#include "canvas/TableSetupDialog.h"

namespace brevora {

EditorDrawTool::EditorDrawTool(DocumentWindow& window, ToolKind tool) : DrawTool(window, tool)
{
    if (tool != ToolKind::TextBox)
        if (EditorHost* host = EditorHost::of(window))
            host->warmUpHtmlEditor();
}

void EditorDrawTool::release(const PointerEvent& ev)
{
    // Drawing may hand over to the next tool, which ends this one: from the drawing on,
    // only what is held here is used.
    DocumentWindow& window = window_;
    PageHeaderList* page = window.currentPage;
    std::optional<QSize> table;
    if (tool_ == ToolKind::Table) {
        const QRect band = window.canvas->band();
        if (!page || band.width() <= 1 || band.height() <= 1)
            return; // a click draws nothing and asks nothing
        table = askTableSetup(&window, window.messenger());
        if (!table) {
            emit window.toolRequested(ToolKind::Edit);
            return;
        }
    }
    PageObjectBase* before = page ? page->objects.tail() : nullptr;
    DrawTool::release(ev);
    PageObjectBase* drawn = page ? page->objects.tail() : nullptr;
    if (drawn && drawn != before && drawn == window.selectedItem())
        if (EditorHost* host = EditorHost::of(window))
            host->boxDrawn(*drawn, table);
}

} // namespace brevora
