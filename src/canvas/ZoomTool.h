#pragma once
// The zoom tool: a band dragged on the canvas becomes the view.
#include "canvas/CanvasTool.h"

namespace brevora {

class ZoomTool : public BandTool {
public:
    using BandTool::BandTool;
    void release(const PointerEvent& ev) override;
};

} // namespace brevora
