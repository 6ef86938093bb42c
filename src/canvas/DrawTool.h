#pragma once
// The drawing tools: a band dragged on the canvas becomes a new box of the tool's kind,
// in front of the others and selected; then the tool that follows takes over.
#include "canvas/CanvasTool.h"

namespace brevora {

class DrawTool : public BandTool {
public:
    DrawTool(DocumentWindow& window, ToolKind tool) : BandTool(window), tool_(tool) {}
    void release(const PointerEvent& ev) override;

protected:
    ToolKind tool_;
};

} // namespace brevora
