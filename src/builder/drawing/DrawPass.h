#pragma once
// The draw pass: repaints the dirty part of the page bitmap (page colour, pasteboard,
// background picture, page frame, every box that meets it in stacking order) and then
// the selection marks. The document window draws its page bitmap with it, and
// "brevora-cli render" draws pages offscreen with the same drawers.
#include "builder/drawing/DrawContext.h"

#include <QRect>
#include <vector>

namespace brevora {

struct PageObjectBase;
struct Document;

struct DrawSelection {
    const PageObjectBase* selectedItem = nullptr;
    const std::vector<PageObjectBase*>* multiSelection = nullptr;
    bool suppressMarks = false;
};

// Repaints `dirty` (page-bitmap pixels), which is emptied. Returns the page-bitmap area
// whose picture changed, marks included; the window invalidates it on screen.
QRect drawPass(DrawContext& ctx, QRect& dirty, const DrawSelection& selection);

// The selection marks of one rectangle: a black frame one pixel outside it and eight
// inverted 4 x 4 handles on its corners and edge midpoints. Returns the area touched.
QRect drawHandles(QImage& img, const QRect& box);
// A selected line's marks: a handle at each of its two ends, with no frame to hide it.
QRect drawLineHandles(QImage& img, const QRect& line, bool vertical);

// The page rectangle inside the bitmap (the page's own size at the margins).
QRect pageRect(const DrawContext& ctx);

// The page at 100 % as the window draws it, in a bitmap of its own and cut to the page
// rectangle: without the pasteboard, the guides, the dotted outlines or selection marks.
// Null when the page has no area or is larger than maxPixels.
QImage drawPagePicture(const Document& doc, PageHeaderList& page, const PictureSource* pictures,
                       HtmlBoxImages* htmlImages, qint64 maxPixels = 400'000'000);

} // namespace brevora
