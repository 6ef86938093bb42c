// Form controls: buttons, check boxes and radio buttons, text fields, text areas, lists,
// each as the browser shows the control the page has for it.
#include "builder/drawing/DrawSupport.h"
#include "builder/drawing/Drawers.h"
#include "builder/drawing/Glyphs.h"
#include "builder/drawing/PageText.h"
#include "builder/notation/NameValueList.h"

#include "model/FormObjects.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPolygonF>

namespace brevora {

namespace {

using canvas_colours::kBlue;

// How the browser draws its form controls where the page names no look of its own: a grey
// one-pixel frame with rounded corners, a grey face on buttons, its control font (Arial,
// 13.33 pixels) and, for text areas, its fixed-pitch font; checked boxes in its accent blue.
const QColor kFrame(118, 118, 118);
const QColor kFace(239, 239, 239);
const QColor kAccent(0, 117, 255);
const QColor kChosenItem(206, 206, 206);
constexpr int kItemHeight = 17; // a list item: the control font's line and its padding
constexpr double kControlPixels = 40.0 / 3; // the size of the control font and the fixed-pitch one

// Text in one of the browser's fonts, sized in fractions of a pixel (13.33 for controls).
void browserText(QPainter& g, const QRectF& r, int flags, const QString& text, const char* family, double pixels)
{
    g.save();
    g.setFont(browserFont(family, pixels));
    g.drawText(r, flags, text);
    g.restore();
}

const QFont& times11()
{
    static const QFont f = pointFont("Times New Roman", 11);
    return f;
}

// The page's block of the control: its colour where it has one.
void fillBlock(DrawContext& ctx, const PageObjectBase& o)
{
    if (o.bgclr != kNoColour)
        fillPixels(*ctx.bitmap, objectRect(o), toQColor(o.bgclr));
}

// The frame of a control filling its box, over `face`.
void controlFrame(QPainter& g, const QRect& r, const QColor& face)
{
    g.setRenderHint(QPainter::Antialiasing, true);
    g.setPen(kFrame);
    g.setBrush(face);
    g.drawRoundedRect(QRectF(r).adjusted(0.5, 0.5, -0.5, -0.5), 2, 2);
}

// One line of text in the control font, inside r, vertically centred.
void controlText(QPainter& g, const QRectF& r, const QString& text, Qt::Alignment align)
{
    g.setPen(Qt::black);
    browserText(g, r, int(align | Qt::AlignVCenter | Qt::TextSingleLine), text, "Arial", kControlPixels);
}

// The caption the page shows on a button: its value, "Submit" on a submit button.
QString buttonCaption(const FormButton& o)
{
    return o.buttonType == kButtonSubmit ? QStringLiteral("Submit") : fromStored(o.value);
}

// What a list shows of each item: its name (the part before "=").
QString itemName(const std::string& item) { return fromStored(std::string(splitNameValue(item).name)); }

} // namespace

void drawButton(DrawContext& ctx, FormButton& o)
{
    const int L = o.bBoxL, T = o.bBoxT, R = L + o.bBoxW, B = T + o.bBoxH;
    if (o.buttonType == 3) {
        framePixels(*ctx.bitmap, boxRect(L + 1, T + 1, R - 1, B - 1), kBlue);
    } else {
        fillBlock(ctx, o);
        QPainter g(ctx.bitmap);
        const QRect r = objectRect(o);
        controlFrame(g, r, kFace);
        controlText(g, QRectF(r).adjusted(6, 1.5, -6, -0.5), buttonCaption(o), Qt::AlignHCenter);
    }
    drawBoxOutline(ctx, o);
}

void drawCheckOption(DrawContext& ctx, FormCheckBox& o)
{
    fillBlock(ctx, o);
    const bool radio = o.checkKind == kRadioButton;
    // The mark sits on the line of the text beside it, 13 pixels square, with the margins
    // the browser gives it (4 pixels left of a check box, 5 of a radio button).
    const QRectF mark(o.bBoxL + (radio ? 5 : 4) + 0.5, o.bBoxT + 3 + 0.5, 12, 12);
    QPainter g(ctx.bitmap);
    g.setRenderHint(QPainter::Antialiasing, true);
    if (radio) {
        g.setPen(o.selected ? kAccent : kFrame);
        g.setBrush(Qt::white);
        g.drawEllipse(mark);
        if (o.selected) {
            g.setPen(Qt::NoPen);
            g.setBrush(kAccent);
            g.drawEllipse(mark.adjusted(3, 3, -3, -3));
        }
    } else if (o.selected) {
        g.setPen(Qt::NoPen);
        g.setBrush(kAccent);
        g.drawRoundedRect(mark.adjusted(-0.5, -0.5, 0.5, 0.5), 2, 2);
        g.setPen(QPen(Qt::white, 2));
        g.drawPolyline(QPolygonF({mark.topLeft() + QPointF(2.5, 6), mark.topLeft() + QPointF(5, 8.5),
                                  mark.topLeft() + QPointF(9.5, 3)}));
    } else {
        g.setPen(kFrame);
        g.setBrush(Qt::white);
        g.drawRoundedRect(mark, 2, 2);
    }
    // The text is the page's span in the browser's own font, on the mark's line.
    g.setPen(Qt::black);
    // Its line's baseline 16 pixels down, as the page's (the font's ascent is 0.891 of it).
    browserText(g, QRectF(o.bBoxL + (radio ? 21 : 20), o.bBoxT + 16 - 0.891 * 16, o.bBoxW, 20),
                int(Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine), fromStored(o.text), "Times New Roman", 16);
    g.end();
    drawBoxOutline(ctx, o);
}

void drawTextField(DrawContext& ctx, FormTextField& o)
{
    const QFontMetrics fm(times11());
    o.size = o.bBoxW / std::max(1, fm.averageCharWidth());
    fillBlock(ctx, o);
    const QRect r = objectRect(o);
    QPainter g(ctx.bitmap);
    controlFrame(g, r, Qt::white);
    if (!o.dynContent.empty()) {
        g.end();
        drawGlyph(*ctx.bitmap, Glyph::Dynamic, r.left() + 3, r.top() + 3);
    } else if (!o.value.empty()) {
        const QString value = fromStored(o.value);
        g.setClipRect(r.adjusted(1, 1, -1, -1));
        controlText(g, r.adjusted(4, 2, -3, -2), o.password ? QString(value.size(), QChar(0x2022)) : value,
                    Qt::AlignLeft);
    }
    if (g.isActive())
        g.end();
    drawBoxOutline(ctx, o);
}

void drawTextArea(DrawContext& ctx, FormTextArea& o)
{
    const QFontMetrics fm(times11());
    o.columns = o.bBoxW / std::max(1, fm.averageCharWidth());
    o.rows = o.bBoxH / std::max(1, fm.height());
    fillBlock(ctx, o);
    const QRect r = objectRect(o);
    QPainter g(ctx.bitmap);
    controlFrame(g, r, Qt::white);
    // The grip the browser draws in the corner for resizing.
    g.setPen(kFrame);
    g.drawLine(QPointF(r.right() - 9, r.bottom() - 2), QPointF(r.right() - 2, r.bottom() - 9));
    g.drawLine(QPointF(r.right() - 5, r.bottom() - 2), QPointF(r.right() - 2, r.bottom() - 5));
    if (!o.text.empty()) {
        QString text = fromStored(o.text);
        text.replace("\r\n", "\n");
        const QRect inner = r.adjusted(3, 2, -3, -3);
        g.setClipRect(inner);
        g.setPen(Qt::black);
        browserText(g, inner, int(Qt::AlignLeft | Qt::AlignTop | (o.wrap ? Qt::TextWordWrap : 0)), text, "Monospace",
                    kControlPixels);
    }
    g.end();
    drawBoxOutline(ctx, o);
}

void drawSelectList(DrawContext& ctx, FormList& o)
{
    fillBlock(ctx, o);
    const QRect r = objectRect(o);
    QPainter g(ctx.bitmap);
    controlFrame(g, r, Qt::white);
    const std::size_t chosen = o.selectedItem > 0 ? std::size_t(o.selectedItem - 1) : std::size_t(-1);
    if (o.size == 1) {
        // A pop-up shows its chosen item, or its first, and the browser's arrow.
        const std::size_t shown = chosen < o.items.size() ? chosen : 0;
        if (o.dynContent.empty() && shown < o.items.size()) {
            g.save();
            g.setClipRect(r.adjusted(1, 1, -20, -1));
            controlText(g, r.adjusted(5, 0, -20, 0), itemName(o.items[shown]), Qt::AlignLeft);
            g.restore();
        }
        const QPointF mid(r.right() - 9, r.top() + r.height() / 2.0);
        g.setPen(QPen(Qt::black, 2, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
        g.setBrush(Qt::NoBrush);
        g.drawPolyline(QPolygonF({mid + QPointF(-4, -2), mid + QPointF(0, 2), mid + QPointF(4, -2)}));
    } else if (o.dynContent.empty()) {
        // A list box shows its items one under another, the chosen one marked.
        g.setClipRect(r.adjusted(1, 1, -1, -1));
        int y = r.top() + 1;
        for (std::size_t i = 0; i < o.items.size() && y < r.bottom(); ++i, y += kItemHeight) {
            const QRect line(r.left() + 1, y, r.width() - 2, kItemHeight);
            if (i == chosen)
                g.fillRect(line, kChosenItem);
            controlText(g, line.adjusted(2, -1, 0, -1), itemName(o.items[i]), Qt::AlignLeft);
        }
    }
    g.end();
    drawBoxOutline(ctx, o);
}

} // namespace brevora
