/*
 * Redraws the changed part of the page bitmap, then draws selection handles over it. drawPass
 * widens the dirty area until no page object (guides aside) and no background tile straddles its
 * edge. It then paints the page colour, the white pasteboard, the tiled background picture and the
 * page frame, and finally every object meeting the area, with guides clipped to it. It clears the
 * caller's dirty rectangle and returns the area it changed, handles included. drawPagePicture runs
 * one full pass on a new bitmap with guides hidden and returns only the page's rectangle.
 */
#include "builder/drawing/DrawPass.h"

#include "builder/drawing/DrawSupport.h"
#include "builder/drawing/Drawers.h"
#include "builder/drawing/PictureSource.h"

#include "model/Document.h"
#include "model/PageHeader.h"
#include "model/PageObjects.h"

#include <QPainter>

namespace brevora {

namespace {

// The tiles of the page's background picture, over the document's default page size.
std::vector<QRect> backgroundTiles(const DrawContext& ctx, const QImage& picture)
{
    std::vector<QRect> tiles;
    if (picture.isNull() || picture.width() <= 0 || picture.height() <= 0)
        return tiles;
    // Tiles start one pixel inside the margin and repeat while their corner lies before the last
    // pixel of the default page, so the last tiles may run past it. Example: margin 100, width 640
    // and picture width 300 give right 739 and columns at 101, 401 and 701.
    const int left = ctx.marginX + 1, top = ctx.marginY + 1;
    const int right = ctx.marginX + ctx.defPageW - 1, bottom = ctx.marginY + ctx.defPageH - 1;
    for (int y = top; y < bottom; y += picture.height())
        for (int x = left; x < right; x += picture.width())
            tiles.emplace_back(x, y, picture.width(), picture.height());
    return tiles;
}

// Grows the area until no box (guides aside) and no background tile lies partly inside
// it, so every box drawn is drawn over freshly painted pixels: a blended box is blended
// once and an inverted outline is inverted once.
void closeOver(QRect& dirty, const DrawContext& ctx, const std::vector<QRect>& tiles)
{
    // The sweep repeats until a full pass adds nothing, because each growth can reach boxes the
    // area did not touch before.
    bool grown = true;
    while (grown) {
        grown = false;
        auto take = [&](const QRect& r) {
            // Empty rectangles, and those wholly inside or wholly outside the area, are skipped.
            // Only a rectangle that straddles the edge grows the area.
            if (!r.isEmpty() && r.intersects(dirty) && !dirty.contains(r)) {
                dirty |= r;
                grown = true;
            }
        };
        for (const QRect& t : tiles)
            take(t);
        if (ctx.page)
            for (const PageObjectBase* o : ctx.page->objects)
                if (o->objType != kGuide)
                    take(objectRect(*o));
    }
}

// The page's frame and shadow, and the corner marks of a master page, inside `clip`.
void drawFrame(QImage& img, const DrawContext& ctx, const QRect& clip)
{
    const QRect page = pageRect(ctx);
    const int mx = ctx.marginX, my = ctx.marginY, w = page.width(), h = page.height();
    auto fill = [&](const QRect& r, const QColor& c) { fillPixels(img, r.intersected(clip), c); };
    // A grey stroke 4 pixels wide from (mx + 4, my + h + 1) to (mx + w + 1, my + h + 1) and
    // on to (mx + w + 1, my + 4), its corner mitred.
    fill(QRect(QPoint(mx + 4, my + h - 1), QPoint(mx + w + 2, my + h + 2)), canvas_colours::kGrey);
    fill(QRect(QPoint(mx + w - 1, my + 4), QPoint(mx + w + 2, my + h + 2)), canvas_colours::kGrey);
    // The frame is drawn after the shadow, so its black bottom row stays on top where the two
    // overlap.
    framePixels(img, QRect(mx, my, w, h), Qt::black, clip);
    if (ctx.page && ctx.page->master) {
        // Corner marks just outside the default page size, running outward.
        const QColor grey = canvas_colours::kGrey;
        const int r = mx + ctx.defPageW, b = my + ctx.defPageH;
        const QPoint marks[][2] = {
            {{mx - 10, my}, {mx - 19, my}}, {{mx, my - 10}, {mx, my - 19}},
            {{r + 10, my}, {r + 19, my}},   {{r, my - 10}, {r, my - 19}},
            {{r + 10, b}, {r + 19, b}},     {{r, b + 10}, {r, b + 19}},
            {{mx - 10, b}, {mx - 19, b}},   {{mx, b + 10}, {mx, b + 19}},
        };
        for (const auto& m : marks)
            linePixels(img, m[0], m[1], grey, clip);
    }
}

} // namespace

QRect pageRect(const DrawContext& ctx)
{
    // With no current page, the document's default size stands in.
    const int w = ctx.page ? ctx.page->pageW : ctx.defPageW;
    const int h = ctx.page ? ctx.page->pageH : ctx.defPageH;
    return QRect(ctx.marginX, ctx.marginY, w, h);
}

QRect drawHandles(QImage& img, const QRect& box)
{
    if (box.isEmpty())
        return {};
    const int L = box.left(), T = box.top(), R = L + box.width(), B = T + box.height();
    // The black frame lies one pixel outside the box. The eight 4-pixel squares centred on the
    // corners and edge midpoints are inverted, so drawing them twice would restore the pixels. The
    // returned area, 3 pixels larger on every side, covers the frame and the squares.
    framePixels(img, QRect(L - 1, T - 1, box.width() + 2, box.height() + 2), Qt::black);
    const int mx = L + (R - L) / 2, my = T + (B - T) / 2;
    const QPoint points[8] = {{L, T}, {mx, T}, {R, T}, {R, my}, {R, B}, {mx, B}, {L, B}, {L, my}};
    for (const QPoint& p : points)
        invertRect(img, QRect(p.x() - 2, p.y() - 2, 4, 4));
    return QRect(L - 3, T - 3, box.width() + 6, box.height() + 6);
}

QRect drawLineHandles(QImage& img, const QRect& line, bool vertical)
{
    if (line.isEmpty())
        return {};
    const int L = line.left(), T = line.top(), R = L + line.width(), B = T + line.height();
    const int mx = L + (R - L) / 2, my = T + (B - T) / 2;
    // A vertical line gets squares at the middle of its top and bottom, and a horizontal one at
    // the middle of its left and right. These squares are 5 pixels.
    const QPoint ends[2] = {vertical ? QPoint(mx, T) : QPoint(L, my), vertical ? QPoint(mx, B) : QPoint(R, my)};
    for (const QPoint& p : ends)
        invertRect(img, QRect(p.x() - 2, p.y() - 2, 5, 5));
    return QRect(L - 3, T - 3, line.width() + 6, line.height() + 6);
}

QRect drawPass(DrawContext& ctx, QRect& dirty, const DrawSelection& selection)
{
    QImage& bmp = *ctx.bitmap;
    const QRect all = bmp.rect();
    QRect changed;
    // The background picture is read once: its tiles both widen the area and are drawn.
    QImage background;
    std::vector<QRect> tiles;
    if (!dirty.isEmpty()) {
        // The 2-pixel margin is skipped when the area already reaches the bitmap's bottom row, as
        // a whole-bitmap area does.
        if (dirty.bottom() != all.bottom())
            dirty.adjust(-2, -2, 2, 2);
        // The background is read only when the page names one and a picture source is set. A
        // failed read leaves the image null, which yields no tiles.
        if (ctx.page && ctx.page->bgPictureID > 0 && ctx.pictures)
            ctx.pictures->readPicture(ctx.page->bgPictureID, background);
        tiles = backgroundTiles(ctx, background);
        closeOver(dirty, ctx, tiles);
        // Clipped to the bitmap only after closing over, because tiles and boxes can extend past
        // it.
        dirty &= all;
    }
    if (!dirty.isEmpty()) {
        // The page part gets the page colour, or white when there is no current page. The rest of
        // the area is pasteboard and is painted white.
        fillPixels(bmp, dirty & pageRect(ctx), toQColor(ctx.page ? ctx.page->bgColor : kWhite));
        const QRegion pasteboard = QRegion(dirty) - QRegion(pageRect(ctx));
        for (const QRect& r : pasteboard)
            fillPixels(bmp, r, Qt::white);
        if (!tiles.empty()) {
            QPainter g(&bmp);
            for (const QRect& t : tiles)
                if (t.intersects(dirty))
                    g.drawImage(t.topLeft(), background);
        }
        drawFrame(bmp, ctx, dirty);
        if (ctx.page) {
            for (PageObjectBase* o : ctx.page->objects) {
                if (o->objType == kGuide) {
                    // Guides cross the whole bitmap; only their part in the area is redrawn.
                    ctx.guideClip = dirty;
                    drawObject(ctx, *o);
                    // guideClip is cleared straight after each guide, so no other drawer sees it
                    // set.
                    ctx.guideClip = QRect();
                    continue;
                }
                // Objects are drawn in list order, so later ones paint over earlier ones. Objects
                // outside the area keep their pixels.
                if (objectRect(*o).intersects(dirty))
                    drawObject(ctx, *o);
            }
        }
        changed = dirty;
    }
    // The caller's dirty area is always cleared, even when nothing was drawn.
    dirty = QRect();
    // Handles are inverted over the fresh pixels. The single selection is skipped in the
    // multi-selection, so its handles are not inverted a second time and undone.
    if (!selection.suppressMarks) {
        auto marks = [&](const PageObjectBase* o) {
            // A line box gets two end handles. Any other object except a guide gets the
            // eight-handle frame.
            if (const auto* line = as<LineBox>(o))
                changed |= drawLineHandles(bmp, objectRect(*o), line->lineType == kLineVertical);
            else if (o && o->objType != kGuide)
                changed |= drawHandles(bmp, objectRect(*o));
        };
        marks(selection.selectedItem);
        if (selection.multiSelection)
            for (const PageObjectBase* o : *selection.multiSelection)
                if (o != selection.selectedItem)
                    marks(o);
    }
    return changed;
}

QImage drawPagePicture(const Document& doc, PageHeaderList& page, const PictureSource* pictures,
                       HtmlBoxImages* htmlImages, qint64 maxPixels)
{
    // A margin of zero or less falls back to 100 pixels.
    const int marginX = doc.settings.marginX > 0 ? doc.settings.marginX : 100;
    const int marginY = doc.settings.marginY > 0 ? doc.settings.marginY : 100;
    const int defW = int(doc.settings.pageW), defH = int(doc.settings.pageH);
    // The bitmap takes the larger of the default and page sizes, plus a margin on both sides. The
    // sizes are 64-bit so the product compared with maxPixels cannot overflow int. Example:
    // default 640x480, page 800x600 and margins 100 give 1000x800 = 800000 pixels.
    const qint64 w = qint64(std::max(defW, page.pageW)) + 2 * marginX;
    const qint64 h = qint64(std::max(defH, page.pageH)) + 2 * marginY;
    if (page.pageW <= 0 || page.pageH <= 0 || w * h > maxPixels)
        return {};
    QImage bitmap(int(w), int(h), QImage::Format_RGB32);
    if (bitmap.isNull())
        return {};
    bitmap.fill(Qt::white);
    DrawContext ctx;
    ctx.bitmap = &bitmap;
    ctx.page = &page;
    ctx.document = &doc;
    ctx.marginX = marginX;
    ctx.marginY = marginY;
    ctx.defPageW = defW;
    ctx.defPageH = defH;
    // With guides off, no guide lines, dotted outlines or link glyphs are drawn.
    ctx.showGuides = false;
    ctx.pictures = pictures;
    ctx.htmlImages = htmlImages;
    QRect all = bitmap.rect();
    // The whole bitmap as the dirty area makes this one pass paint everything.
    drawPass(ctx, all, DrawSelection{});
    // Only the page's own rectangle is returned, so the margins and the pasteboard are dropped.
    return bitmap.copy(pageRect(ctx).intersected(bitmap.rect()));
}

} // namespace brevora
