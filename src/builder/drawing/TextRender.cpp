/*
 * Turns a graphic text box into the bitmap the builder publishes. textLookOf copies the box's
 * fields into a TextLook and converts its stored strings. renderText then paints the background,
 * border and word-wrapped text onto a white 24-bit bitmap in the font from boxFont, and
 * publishedTextImage trims that bitmap's last row and column. renderTextBox chains the first two
 * steps. Rendering needs a running QGuiApplication, and each failure returns a null image with,
 * when asked for, a reason.
 */
#include "builder/drawing/TextRender.h"

#include "builder/drawing/BoxBorder.h"
#include "builder/notation/StoredColour.h"
#include "model/StoredText.h"

#include <QFontDatabase>
#include <QGuiApplication>
#include <QPainter>
#include <algorithm>

namespace brevora {

namespace {

// Pairs a family name a document may use with the family added after it as a fallback.
struct FontAlias {
    const char* family;
    const char* alias;
};

// Families that documents name and their metric-compatible stand-ins.
constexpr FontAlias kFontAliases[] = {
    {"Arial", "Liberation Sans"},
    {"Helvetica", "Liberation Sans"},
    {"Arial Narrow", "Liberation Sans Narrow"},
    {"Times New Roman", "Liberation Serif"},
    {"Times", "Liberation Serif"},
    {"Courier New", "Liberation Mono"},
    {"Courier", "Liberation Mono"},
};

// Maps the box's align code to Qt flags; any value other than 1 or 2, negative ones included,
// falls back to left.
int alignmentFlag(int align)
{
    switch (align) {
    case 1: return Qt::AlignHCenter;
    case 2: return Qt::AlignRight;
    default: return Qt::AlignLeft;
    }
}

} // namespace

QFont boxFont(const QString& family, int points, bool bold, bool italic, bool underline)
{
    // The named family comes first so an installed original wins; the match ignores case, so
    // "arial" also gets Liberation Sans, and a family with no entry gets no fallback.
    QStringList families{family};
    for (const FontAlias& entry : kFontAliases)
        if (family.compare(QLatin1String(entry.family), Qt::CaseInsensitive) == 0)
            families << QString::fromLatin1(entry.alias);
    QFont font;
    font.setFamilies(families);
    // Point sizes are for a 96 pixels-per-inch screen, rounded as Windows does.
    font.setPixelSize(std::max(1, (points * 96 + 36) / 72));
    font.setBold(bold);
    font.setItalic(italic);
    font.setUnderline(underline);
    return font;
}

QImage renderText(const TextLook& look, std::string* error)
{
    // Font lookup needs a GUI application object; a plain QCoreApplication, or none at all, fails
    // here.
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        if (error)
            *error = "Text can only be rendered in a program with fonts (QGuiApplication).";
        return {};
    }
    if (look.width <= 0 || look.height <= 0) {
        if (error)
            *error = "The text box has no area.";
        return {};
    }
    QImage bitmap(look.width, look.height, QImage::Format_RGB888);
    // A null image after construction means the bitmap could not be allocated at these dimensions.
    if (bitmap.isNull()) {
        if (error)
            *error = "The text box is too large to render.";
        return {};
    }
    // The white fill covers the no-background case (-1); a set colour is painted over it, and the
    // same brush later backs the text so the two match.
    bitmap.fill(Qt::white);
    const QColor brush = look.bgclr == -1 ? QColor(Qt::white) : qColorFromColour(look.bgclr);
    QPainter painter(&bitmap);
    if (look.bgclr != -1)
        painter.fillRect(bitmap.rect(), brush);
    if (look.brdsize != 0)
        drawClosedBorder(painter, look.width, look.height, look.brdsize, qColorFromColour(look.brdclr));
    painter.setFont(boxFont(look.fontName, look.fontSize, look.bold, look.italic, look.underline));
    painter.setPen(qColorFromColour(look.textColor));
    // Opaque mode makes drawText paint the background brush behind the glyphs.
    painter.setBackgroundMode(Qt::OpaqueMode);
    painter.setBackground(brush);
    QString text = look.text;
    // CRLF and lone CR line ends become single newlines, so each line break is drawn once rather
    // than twice.
    text.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(u'\r', u'\n');
    painter.drawText(QRect(0, 0, look.width, look.height),
                     Qt::TextWordWrap | Qt::AlignTop | alignmentFlag(look.align), text);
    return bitmap;
}

QImage publishedTextImage(const QImage& rendered)
{
    if (rendered.isNull())
        return {};
    // A 100 x 40 render publishes as 99 x 39; a 1 x 1 render stays 1 x 1 because of the max.
    return rendered.copy(0, 0, std::max(1, rendered.width() - 1), std::max(1, rendered.height() - 1));
}

TextLook textLookOf(const GraphicTextBox& box)
{
    TextLook look;
    look.width = box.bBoxW;
    look.height = box.bBoxH;
    look.bgclr = box.bgclr;
    look.brdsize = box.brdsize;
    look.brdclr = box.brdclr;
    look.fontName = fromStored(box.fontName);
    look.fontSize = box.fontSize;
    look.textColor = box.textColor;
    look.bold = box.bold;
    look.italic = box.italic;
    look.underline = box.underline;
    look.align = box.align;
    look.text = fromStored(box.text);
    return look;
}

QImage renderTextBox(const GraphicTextBox& box, std::string* error)
{
    return renderText(textLookOf(box), error);
}

} // namespace brevora
