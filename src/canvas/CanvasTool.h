#pragma once
// What a tool does with the pointer and the keys on a document window's canvas. The
// window turns mouse events into PointerEvents (canvas and page pixels), handles panning
// with Alt itself, and hands everything else to the tool that is down. Tools change the
// document only through the window's EditSession.
#include "canvas/GuideSnap.h"
#include "canvas/Handles.h"
#include "canvas/Tools.h"

#include <QCursor>
#include <QPoint>
#include <QRect>
#include <memory>
#include <optional>

class QKeyEvent;

namespace brevora {

class DocumentWindow;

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
    QPoint pressPoint;        // page pixels; in a resize, the point that stays put
    QPoint pressCanvas;       // canvas pixels
    QPoint grabOffset;        // press point - top-left of the selected box
    QPoint releasePoint;      // page pixels, after snapping to guides
    Handle hover = Handle::None;   // the handle the pointer is over (button up)
    Handle grabbed = Handle::None; // the handle a resize is dragging
    GuideSnap snap;
    // The canvas shows the screen cursor while one is set (handles, guides), else the
    // cursor of the tool and the box under the pointer.
    QCursor canvasCursor;
    std::optional<QCursor> screenCursor;
};

class CanvasTool {
public:
    explicit CanvasTool(DocumentWindow& window) : window_(window) {}
    virtual ~CanvasTool() = default;
    CanvasTool(const CanvasTool&) = delete;
    CanvasTool& operator=(const CanvasTool&) = delete;

    virtual void press(const PointerEvent&) {}
    virtual void move(const PointerEvent&) {}
    virtual void release(const PointerEvent&) {}
    // A key on the canvas; true when the tool used it.
    virtual bool key(QKeyEvent&) { return false; }

protected:
    DocumentWindow& window_;
};

// A tool that drags a dotted band from the press point (drawing and zoom tools). Its
// press selects nothing: whatever was selected is let go.
class BandTool : public CanvasTool {
public:
    using CanvasTool::CanvasTool;
    void press(const PointerEvent& ev) override;
    void move(const PointerEvent& ev) override;
};

// The tool object for a tool of the tools bar.
std::unique_ptr<CanvasTool> makeCanvasTool(ToolKind tool, DocumentWindow& window);

// The normalised rectangle between two canvas points, as the rubber band shows it.
QRect bandBetween(QPoint a, QPoint b);

// The cursor of the canvas for the tool and the box under the pointer.
void setCanvasCursor(DocumentWindow& window, const QCursor& cursor);
// A cursor that wins over the canvas cursor until it is reset (handles, guides).
void setScreenCursor(DocumentWindow& window, const QCursor& cursor);
void resetScreenCursor(DocumentWindow& window);

} // namespace brevora
