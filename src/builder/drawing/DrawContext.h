#pragma once
// Everything the drawers read besides the object itself: the page bitmap, the page shown,
// the document's default page size, the pasteboard margins, guide visibility, the picture
// store and the kept HTML box pictures.
#include <QImage>
#include <QRect>
#include <cstdint>

namespace brevora {

struct Document;
struct PageHeaderList;
struct TableCell;
class PictureSource;
class HtmlBoxImages;

struct DrawContext {
    QImage* bitmap = nullptr;            // the page bitmap at 100 %
    PageHeaderList* page = nullptr;      // the current page, or none
    const Document* document = nullptr;  // its document: the style sheets of linked words
    int marginX = 100, marginY = 100;
    int defPageW = 640, defPageH = 480;  // the document's default page size
    bool showGuides = true;
    const PictureSource* pictures = nullptr;
    HtmlBoxImages* htmlImages = nullptr;
    const TableCell* currentCell = nullptr; // the table cell being edited, if any
    QRect guideClip;                     // when set, guides are drawn only inside it
};

} // namespace brevora
