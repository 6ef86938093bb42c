#pragma once
// What a tool does with the pointer and the keys on a document window's canvas. The
// window turns mouse events into PointerEvents (canvas and page pixels), handles panning
// with Alt itself, and hands everything else to the tool that is down. Tools change the
// document only through the window's EditSession.
#include "canvas/Tools.h"

#include <QPoint>
#include <QRect>
#include <memory>

class QKeyEvent;

namespace brevora {

class TMDIChild;

struct PointerEvent {
    QPoint canvas;                       // canvas pixels
    QPoint page;                         // page-bitmap pixels: trunc(canvas / zoom)
    Qt::MouseButton button = Qt::NoButton;
    Qt::MouseButtons buttons;
    Qt::KeyboardModifiers modifiers;
};

// The pointer state a drag keeps between its press, moves and release.
struct PointerState {
    bool buttonDown = false;
    bool moved = false;       // the pointer moved with the button down since the press
    QPoint pressPoint;        // page pixels
    QPoint pressCanvas;       // canvas pixels
    QPoint grabOffset;        // press point - top-left of the selected box
    QPoint last;              // page point of the last move
};

class CanvasTool {
public:
    explicit CanvasTool(TMDIChild& window) : window_(window) {}
    virtual ~CanvasTool() = default;
    CanvasTool(const CanvasTool&) = delete;
    CanvasTool& operator=(const CanvasTool&) = delete;

    virtual void press(const PointerEvent&) {}
    virtual void move(const PointerEvent&) {}
    virtual void release(const PointerEvent&) {}
    // A key on the canvas; true when the tool used it.
    virtual bool key(QKeyEvent&) { return false; }

protected:
    TMDIChild& window_;
};

// A tool that drags a dotted band from the press point (drawing and zoom tools).
class BandTool : public CanvasTool {
public:
    using CanvasTool::CanvasTool;
    void move(const PointerEvent& ev) override;
};

// The tool object for a tool of the tools bar.
std::unique_ptr<CanvasTool> makeCanvasTool(ToolKind tool, TMDIChild& window);

// The normalised rectangle between two canvas points, as the rubber band shows it.
QRect bandBetween(QPoint a, QPoint b);

} // namespace brevora
