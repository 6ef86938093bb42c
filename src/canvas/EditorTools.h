#pragma once
// The drawing tools whose box opens an editor at once: the graphic text box tool, the
// HTML box tool, and the table tool, which asks "Table Setup" first and draws an HTML box
// holding a table of that size, as wide as the box.
#include "canvas/DrawTool.h"

namespace brevora {

class EditorDrawTool : public DrawTool {
public:
    // The HTML box and table tools get the HTML editor ready while the box is drawn.
    EditorDrawTool(DocumentWindow& window, ToolKind tool);
    void release(const PointerEvent& ev) override;
};

} // namespace brevora
