#pragma once
// Text that is published as HTML text (a graphic text box in the HTML format, a table
// cell's text), laid out as the browser lays out the page: runs of blanks, tabs and
// carriage returns shown as one blank, none at the start or end of a line, a line break
// where the page has one, and the linked words in their link look.
#include <QColor>
#include <QFont>
#include <QRect>
#include <QString>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class QPainter;

namespace brevora {

struct GraphicTextBox;

struct PageText {
    QString text;                          // lines separated by '\n'
    std::vector<std::pair<int, int>> links; // the linked runs: start and length in text
};

// The box's text as the page shows it; every character of `breaks` is a line break of the
// page (the builder writes "<br>" for it).
PageText pageText(const GraphicTextBox& box, std::string_view breaks);

// The browser sizes its fonts in fractions of a pixel (12 points are 16 pixels, 11 points
// 14.67, a control's text 13.33). Such a font is the nearest whole size, its glyphs hinted
// to the pixels as the browser's are, stretched to the widths of the exact size.
QFont browserFont(const std::string& family, double pixels, bool bold = false, bool italic = false,
                  bool underline = false);
// The same for a size in points, on a page of 96 pixels per inch.
QFont browserPointFont(const std::string& family, int points, bool bold = false, bool italic = false,
                       bool underline = false);

// How the page shows linked words: the anchor's font, colour and underline.
struct LinkLook {
    QFont font;
    QColor colour;
};

// The look of an anchor without a style of its own: the text's font, underlined, in the
// browser's link blue.
LinkLook browserLinkLook(const QFont& textFont);

// Draws the text into r, each line broken at blanks to fit the width and aligned left,
// centred or right (0, 1, 2), in fonts made by browserFont; lines follow each other as the
// browser's do (ascent, descent and gap of the font each in whole pixels, the baseline on
// a whole pixel). Returns the height of the lines (also when `g` is null, which only
// measures).
int drawPageText(QPainter* g, const QRect& r, const PageText& text, const QFont& font, const QColor& colour,
                 int align, const LinkLook& link);

} // namespace brevora
