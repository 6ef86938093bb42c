/*
 * Geometry for the resize handles, all in page pixels with exclusive right and bottom edges. While
 * a drag is under way, handleBand spans from fixedPoint to the pointer. At the release, resizedBox
 * copies onto the box only the edges that handle moves, taken from that band. movesX and movesY
 * report the same axes one at a time.
 */
#include "canvas/Handles.h"

#include "builder/drawing/DrawSupport.h"

#include <algorithm>

namespace brevora {

namespace {

struct Edges {
    int l, t, r, b;
};

// Right and bottom are left + width and top + height, one past QRect::right() and bottom().
Edges edgesOf(const QRect& box) { return {box.left(), box.top(), box.left() + box.width(), box.top() + box.height()}; }

} // namespace

QRect handleRect(const QRect& box, Handle h)
{
    const auto [L, T, R, B] = edgesOf(box);
    // Edge midpoints round down: L = 100, R = 151 gives mx = 125.
    const int mx = L + (R - L) / 2, my = T + (B - T) / 2;
    switch (h) {
    case Handle::TopLeft: return boxRect(L - 10, T - 10, L + 10, T + 10);
    case Handle::Top: return boxRect(mx - 10, T - 5, mx + 10, T + 10);
    case Handle::TopRight: return boxRect(R - 10, T - 5, R + 10, T + 10);
    case Handle::Right: return boxRect(R - 10, my - 10, R + 10, my + 10);
    case Handle::BottomRight: return boxRect(R - 10, B - 10, R + 10, B + 10);
    case Handle::Bottom: return boxRect(mx - 10, B - 10, mx + 10, B + 10);
    case Handle::BottomLeft: return boxRect(L - 10, B - 10, L + 10, B + 10);
    case Handle::Left: return boxRect(L - 10, my - 10, L + 10, my + 10);
    case Handle::None: break;
    }
    return {};
}

bool offers(HandleSet set, Handle h)
{
    switch (set) {
    case HandleSet::All: return h != Handle::None;
    case HandleSet::HorizontalEnds: return h == Handle::Left || h == Handle::Right;
    case HandleSet::VerticalEnds: return h == Handle::Top || h == Handle::Bottom;
    }
    return false;
}

Handle handleAt(const QRect& box, QPoint p, HandleSet set)
{
    // Handles are tried in enum order, so where rectangles overlap on a small box the earlier
    // handle wins.
    for (int i = 0; i < kHandleCount; ++i)
        if (offers(set, Handle(i)) && handleRect(box, Handle(i)).contains(p))
            return Handle(i);
    return Handle::None;
}

Qt::CursorShape handleCursor(Handle h)
{
    switch (h) {
    case Handle::TopLeft:
    case Handle::BottomRight: return Qt::SizeFDiagCursor;
    case Handle::TopRight:
    case Handle::BottomLeft: return Qt::SizeBDiagCursor;
    case Handle::Top:
    case Handle::Bottom: return Qt::SizeVerCursor;
    case Handle::Right:
    case Handle::Left: return Qt::SizeHorCursor;
    case Handle::None: break;
    }
    return Qt::ArrowCursor;
}

QPoint fixedPoint(const QRect& box, Handle h)
{
    const auto [L, T, R, B] = edgesOf(box);
    switch (h) {
    case Handle::TopLeft:
    // Cases fall through in pairs; the handles not listed, and None, keep the top-left corner.
    case Handle::Left: return {R, B};
    case Handle::Top:
    case Handle::TopRight: return {L, B};
    case Handle::BottomLeft: return {R, T};
    case Handle::Right:
    case Handle::BottomRight:
    case Handle::Bottom:
    case Handle::None: break;
    }
    return {L, T};
}

bool movesX(Handle h) { return h != Handle::None && h != Handle::Top && h != Handle::Bottom; }
bool movesY(Handle h) { return h != Handle::None && h != Handle::Left && h != Handle::Right; }

QRect handleBand(const QRect& box, Handle h, QPoint p)
{
    const auto [L, T, R, B] = edgesOf(box);
    const QPoint fixed = fixedPoint(box, h);
    QPoint moving = p;
    switch (h) {
    case Handle::Top:
    // An edge handle pins the moving point's other coordinate to the far edge, so the band covers
    // the box's full extent. Take box 100,50 80x40 with Top dragged to (130,20): fixed is (100,90)
    // and moving is (180,20), so the band runs x 100 to 180 and y 20 to 90.
    case Handle::Bottom: moving.setX(R); break;
    case Handle::Right: moving.setY(B); break;
    case Handle::Left: moving.setY(T); break;
    default: break;
    }
    return boxRect(std::min(fixed.x(), moving.x()), std::min(fixed.y(), moving.y()), std::max(fixed.x(), moving.x()),
                   std::max(fixed.y(), moving.y()));
}

std::optional<QRect> resizedBox(const QRect& box, Handle h, const QRect& band)
{
    auto [L, T, R, B] = edgesOf(box);
    // Adding 1 turns the band's inclusive right() and bottom() back into exclusive edges.
    const int l = band.left(), t = band.top(), r = band.right() + 1, b = band.bottom() + 1;
    switch (h) {
    case Handle::TopLeft: L = l, T = t; break;
    case Handle::Top: T = t; break;
    case Handle::TopRight: T = t, R = r; break;
    case Handle::Right: R = r; break;
    case Handle::BottomRight: R = r, B = b; break;
    case Handle::Bottom: B = b; break;
    case Handle::BottomLeft: L = l, B = b; break;
    case Handle::Left: L = l; break;
    case Handle::None: return std::nullopt;
    }
    // An edge dragged past the opposite one leaves the normalised band starting at the fixed edge,
    // so the moved edge lands on it and the size is zero.
    if (R - L <= 0 || B - T <= 0)
        return std::nullopt;
    return QRect(L, T, R - L, B - T);
}

} // namespace brevora
