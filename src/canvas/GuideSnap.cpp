/*
 * Holds a dragged box on a guide. ask keeps its anchors and hold count in the struct between
 * moves, and releasePoint reads those anchors at the release, so clear must run at each press.
 */
#include "canvas/GuideSnap.h"

#include "model/PageHeader.h"
#include "model/PageObjects.h"

#include <cstdlib>

namespace brevora {

namespace {
bool within(int a, int b) { return std::abs(a - b) <= GuideSnap::kReach; }
} // namespace

bool GuideSnap::ask(const PageHeaderList& page, QPoint proposed, QPoint grab, bool alongX, bool alongY)
{
    if (hold > 0) {
        // After a catch sets hold to 1, the next nine calls return true (hold 2 to 10). The tenth
        // reaches 11, resets hold and returns false without testing guides, keeping the anchors.
        if (++hold < kHoldMoves)
            return true;
        hold = 0;
        return false;
    }
    for (const PageObjectBase* o : page.objects) {
        const auto* g = as<Guide>(o);
        if (!g)
            continue;
        if (g->orientation == kGuideVertical) {
            if (alongX && (within(proposed.x(), g->bBoxL) || within(proposed.x(), g->bBoxL + g->bBoxW))) {
                // Either edge catches, but the anchor comes from the left edge: a guide at 200
                // with grab 15 gives x = 215.
                x = g->bBoxL + grab.x();
                y.reset();
                hold = 1;
                return true;
            }
        } else if (g->orientation == kGuideHorizontal && alongY && within(proposed.y(), g->bBoxT)) {
            y = g->bBoxT + grab.y();
            x.reset();
            hold = 1;
            return true;
        }
    }
    return false;
}

QPoint GuideSnap::releasePoint(QPoint p) const
{
    if (x && within(p.x(), *x))
        return {*x, p.y()};
    return {p.x(), y && within(p.y(), *y) ? *y : p.y()};
}

} // namespace brevora
