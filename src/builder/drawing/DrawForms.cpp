// Form controls: buttons, check boxes and radio buttons, text fields, text areas, lists.
#include "builder/drawing/DrawSupport.h"
#include "builder/drawing/Drawers.h"
#include "builder/drawing/Glyphs.h"

#include "model/FormObjects.h"

#include <QFontMetrics>
#include <QPainter>

namespace brevora {

namespace {

using namespace canvas_colours;

// A white rectangle (L, T, R, B) outlined in `outline`.
void whiteBox(QImage& img, int l, int t, int r, int b, const QColor& outline)
{
    const QRect rect = boxRect(l, t, r, b);
    if (rect.isEmpty())
        return;
    fillPixels(img, rect, Qt::white);
    framePixels(img, rect, outline);
}

const QFont& times11()
{
    static const QFont f = pointFont("Times New Roman", 11);
    return f;
}

} // namespace

void drawButton(DrawContext& ctx, FormButton& o)
{
    const int L = o.bBoxL, T = o.bBoxT, R = L + o.bBoxW, B = T + o.bBoxH;
    if (o.buttonType == 3) {
        framePixels(*ctx.bitmap, boxRect(L + 1, T + 1, R - 1, B - 1), kBlue);
    } else {
        if (o.bgclr != kNoColour)
            fillPixels(*ctx.bitmap, objectRect(o), toQColor(o.bgclr));
        QPainter g(ctx.bitmap);
        g.setRenderHint(QPainter::Antialiasing, false);
        g.setPen(kControlBorder);
        g.setBrush(kButtonFace);
        g.drawRoundedRect(QRect(QPoint(L + 1, T + 1), QPoint(R - 3, B - 3)), 2.5, 2.5);
        g.setFont(pointFont("Arial", 10));
        g.setPen(Qt::black);
        const QFontMetrics fm(g.font());
        if (o.buttonType == kButtonSubmit || o.buttonType == kButtonReset) {
            g.drawText(L + 6, T + 6 + fm.ascent(), o.buttonType == kButtonSubmit ? "Submit" : "Reset");
        } else {
            const QString text = fromStored(o.value);
            const int w = std::min(fm.horizontalAdvance(text), o.bBoxW);
            const int x = L + (o.bBoxW - w) / 2;
            const int y = T + (o.bBoxH - fm.height()) / 2;
            g.drawText(x, y + fm.ascent(), text);
        }
    }
    drawBoxOutline(ctx, o);
}

void drawCheckOption(DrawContext& ctx, FormCheckBox& o)
{
    Glyph glyph = o.checkKind == kRadioButton ? (o.selected ? Glyph::RadioXP1 : Glyph::RadioXP0)
                                              : (o.selected ? Glyph::CheckXP1 : Glyph::CheckXP0);
    drawGlyph(*ctx.bitmap, glyph, o.bBoxL + 3, o.bBoxT + 3);
    QPainter g(ctx.bitmap);
    g.setFont(pointFont("Arial", 9));
    g.setPen(Qt::black);
    g.drawText(o.bBoxL + 17, o.bBoxT + 3 + g.fontMetrics().ascent(), fromStored(o.text));
    g.end();
    drawBoxOutline(ctx, o);
}

void drawTextField(DrawContext& ctx, FormTextField& o)
{
    const QFontMetrics fm(times11());
    o.size = o.bBoxW / std::max(1, fm.averageCharWidth());
    const int L = o.bBoxL, T = o.bBoxT, R = L + o.bBoxW, B = T + o.bBoxH;
    whiteBox(*ctx.bitmap, L + 1, T + 1, R - 2, B - 2, kControlBorder);
    if (!o.dynContent.empty()) {
        drawGlyph(*ctx.bitmap, Glyph::Dynamic, L + 3, T + 3);
    } else if (!o.value.empty()) {
        QPainter g(ctx.bitmap);
        g.setFont(times11());
        g.setPen(Qt::black);
        g.drawText(L + 5, T + 2 + fm.ascent(), fromStored(o.value));
        g.end();
    }
    drawBoxOutline(ctx, o);
}

void drawTextArea(DrawContext& ctx, FormTextArea& o)
{
    const QFontMetrics fm(times11());
    o.columns = o.bBoxW / std::max(1, fm.averageCharWidth());
    o.rows = o.bBoxH / std::max(1, fm.height());
    const int L = o.bBoxL, T = o.bBoxT, R = L + o.bBoxW, B = T + o.bBoxH;
    whiteBox(*ctx.bitmap, L + 1, T + 1, R - 1, B - 1, kControlBorder);
    if (o.text.empty()) {
        drawBoxOutline(ctx, o);
        return;
    }
    QPainter g(ctx.bitmap);
    g.setFont(times11());
    g.setPen(Qt::black);
    QString text = fromStored(o.text);
    text.replace("\r\n", "\n");
    const QRect box = objectRect(o);
    g.setClipRect(box);
    if (o.wrap)
        g.drawText(box, int(Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap), text);
    else
        g.drawText(L + 1, T + 1 + fm.ascent(), text.section('\n', 0, 0));
    g.end();
    drawBoxOutline(ctx, o);
}

void drawSelectList(DrawContext& ctx, FormList& o)
{
    const int L = o.bBoxL, T = o.bBoxT, R = L + o.bBoxW, B = T + o.bBoxH;
    // Items are not drawn, so the list's font (Arial 12) draws nothing here.
    if (o.size == 1) {
        whiteBox(*ctx.bitmap, L + 1, T + 1, R - 10, B + 1, kControlBorder);
        drawGlyph(*ctx.bitmap, Glyph::DropDownArrowXP, R - 15, T + 1);
    } else {
        whiteBox(*ctx.bitmap, L + 1, T + 1, R - 10, B - 1, kControlBorder);
        whiteBox(*ctx.bitmap, L + 5, T + 5, R - 5, B - 5, Qt::black);
    }
    drawBoxOutline(ctx, o);
}

} // namespace brevora
