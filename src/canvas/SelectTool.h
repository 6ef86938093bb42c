#pragma once
// The move tool and the edit tool: selecting boxes by a click (Shift adds a box to the
// selection or takes it out) or by a band dragged over empty canvas, moving the selection
// with snapping to guides, placing a picture inside its box with the edit tool, and the
// keys that act on the selected box.
#include "canvas/CanvasTool.h"
#include "canvas/PicturePreview.h"

namespace brevora {

struct PageObjectBase;

class SelectTool : public CanvasTool {
public:
    SelectTool(DocumentWindow& window, ToolKind tool) : CanvasTool(window), tool_(tool) {}
    void press(const PointerEvent& ev) override;
    void move(const PointerEvent& ev) override;
    void release(const PointerEvent& ev) override;
    bool key(QKeyEvent& e) override;

private:
    bool moveTool() const { return tool_ == ToolKind::Move; }
    void showCursorAt(QPoint page);
    // Shift-click on a member of the selection takes it out again.
    void takeOut(PageObjectBase* box);
    // The band that shows where the selection would land, in page pixels.
    QRect movedBand(const PageObjectBase& selected, QPoint delta) const;
    void dragSelection(const PointerEvent& ev);
    void moveSelection();
    void selectByBand();
    void placePicture();
    void nudge(QPoint step);
    void nudgePicture(QPoint step);

    ToolKind tool_;
    PicturePreview preview_;
};

} // namespace brevora
