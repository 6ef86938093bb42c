#pragma once
// The two rulers of the document window. Each ruler pixel stands against one column (or
// row) of the canvas; the marks are measured in page pixels from the page corner, so the
// pasteboard shows negative values.
#include <QImage>
#include <QString>
#include <vector>

namespace brevora {

struct RulerMark {
    enum Kind { Short, Half, Full, Last };
    int pos = 0;       // pixel along the ruler
    Kind kind = Short;
    QString label;     // Full and Last marks only
    bool operator==(const RulerMark&) const = default;
};

// The marks of a ruler `length` pixels long whose pixel 0 stands against canvas position
// `firstCanvasPos`, for a page corner `margin` page pixels from the bitmap edge. A
// vertical ruler also gets the Last mark at its last row.
std::vector<RulerMark> rulerMarks(int length, double zoom, int margin, int firstCanvasPos,
                                  bool vertical);

// The ruler image: white, `length` along the axis and `depth` across, black marks in
// Arial 7 points, ending with a line along the edge that faces the canvas (bottom of the
// horizontal ruler, right of the vertical one).
QImage drawRuler(int length, int depth, double zoom, int margin, int firstCanvasPos, bool vertical);

} // namespace brevora
