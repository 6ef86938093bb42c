#pragma once
// Renders a graphic text box into a bitmap, as it is published as a picture.
#include "model/GraphicTextBox.h"

#include <QFont>
#include <QImage>
#include <QString>
#include <string>

namespace brevora {

// What the text renderer reads of a graphic text box.
struct TextLook {
    int width = 0;            // bBoxW
    int height = 0;           // bBoxH
    int bgclr = -1;           // background colour, -1 none
    int brdsize = 0;          // border width
    int brdclr = 0;           // border colour
    QString fontName;
    int fontSize = 10;        // points
    int textColor = 0;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    int align = 0;            // 0 left, 1 centred, 2 right
    QString text;
};

// The font of a box: the family (or, where it is not installed, its
// metric-compatible Liberation family: Arial -> Liberation Sans and so on),
// the size in points at 96 pixels per inch, and the style.
QFont boxFont(const QString& family, int points, bool bold, bool italic, bool underline);

// The box's width x height bitmap (24-bit, white where nothing is drawn):
// background colour, border, then the text word-wrapped into the box with
// its alignment, on the background brush. Needs a QGuiApplication for the
// fonts; without one, or for an empty box, the result is null and `error`
// says why.
QImage renderText(const TextLook& look, std::string* error = nullptr);

// The picture the builder publishes for a rendered text box: one pixel
// narrower and one pixel lower (the last column and row are dropped), never
// smaller than 1 x 1.
QImage publishedTextImage(const QImage& rendered);

// What the text renderer reads of a graphic text box; stored text that is
// not UTF-8 is taken as Windows-1252.
TextLook textLookOf(const GraphicTextBox& box);

// Render text for a graphic text box (see renderText).
QImage renderTextBox(const GraphicTextBox& box, std::string* error = nullptr);

} // namespace brevora
