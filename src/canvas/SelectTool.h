#pragma once
// The move tool and the edit tool: selecting boxes by a click (Shift adds to the
// selection) or by a band dragged over empty canvas, moving the selection, guides and
// the keys that act on the selected box.
#include "canvas/CanvasTool.h"

namespace brevora {

struct PageObjectBase;

class SelectTool : public CanvasTool {
public:
    SelectTool(TMDIChild& window, ToolKind tool) : CanvasTool(window), tool_(tool) {}
    void press(const PointerEvent& ev) override;
    void move(const PointerEvent& ev) override;
    void release(const PointerEvent& ev) override;
    bool key(QKeyEvent& e) override;

private:
    bool moveTool() const { return tool_ == ToolKind::Move; }
    // The band that shows where the selection would land, in page pixels.
    QRect movedBand(const PageObjectBase& selected, QPoint delta) const;
    void moveSelection(const PointerEvent& ev);
    void selectByBand();
    void nudge(QPoint step);

    ToolKind tool_;
};

} // namespace brevora
