#pragma once
// Snapping to guides while a box is dragged. A box that comes within 10 pixels of a guide
// is held there: its anchor on that axis is set, and for the next ten moves the pointer is
// not followed; at the eleventh it is followed once and the guide may catch the box again.
// At the release the pointer counts as released on the anchor when it lies within 10
// pixels of it. Anchors are cleared at every press; an axis without an anchor never snaps.
#include <QPoint>
#include <optional>

namespace brevora {

struct PageHeaderList;

struct GuideSnap {
    std::optional<int> x, y; // anchors, in pointer (page) pixels
    int hold = 0;            // moves since the snap took hold; 0: not held

    static constexpr int kReach = 10;
    static constexpr int kHoldMoves = 11;

    void clear() { *this = GuideSnap{}; }

    // Asked at each move with the box's proposed top-left (or, in a resize, the dragged
    // corner). True while the snap holds. A vertical guide catches x when it lies within
    // reach of the guide's left or right edge, a horizontal guide catches y near its top;
    // the first guide in stacking order that catches wins and sets that axis's anchor to
    // the guide's edge plus grab, clearing the other. Only the axes asked for catch.
    bool ask(const PageHeaderList& page, QPoint proposed, QPoint grab, bool alongX = true, bool alongY = true);

    // The point the pointer counts as released at.
    QPoint releasePoint(QPoint p) const;
};

} // namespace brevora
