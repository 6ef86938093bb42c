/*
 * Turns a graphic text box's stored text into the text the page shows, then draws that text with
 * the browser's line metrics. pageText has linkWords put a start mark before each linked word and
 * an end mark after it. It then walks the characters once, collapsing blanks and recording each
 * outermost marked run as a start and length in the output. drawPageText lays out each line with
 * QTextLayout, gives the linked ranges the link format, and advances by a whole-pixel line height.
 * With a null painter it only measures.
 */
#include "builder/drawing/PageText.h"

#include "builder/drawing/DrawSupport.h"
#include "builder/notation/LinkedWords.h"
#include "model/GraphicTextBox.h"
#include "model/StoredText.h"

#include <QFontMetrics>
#include <QPainter>
#include <QTextLayout>

#include <algorithm>
#include <cmath>

namespace brevora {

namespace {

// Marks the linked runs take while the text is collapsed; no stored text holds them.
constexpr char kLinkStart = '\x01';
constexpr char kLinkEnd = '\x02';

bool collapsible(QChar c) { return c == u' ' || c == u'\t' || c == u'\r' || c == u'\f'; }

} // namespace

PageText pageText(const GraphicTextBox& box, std::string_view breaks)
{
    const std::string marked = linkWords(
        box.text, breaks, "\n", box.linkList, [](const std::string&) { return std::string(1, kLinkStart); },
        std::string_view(&kLinkEnd, 1));
    const QString source = fromStored(marked);
    PageText out;
    bool blank = false, lineStart = true;
    int depth = 0, start = 0;
    for (const QChar c : source) {
        if (c == QLatin1Char(kLinkStart)) {
            // Only the outermost start mark opens a run. A pending blank is written first, so it
            // falls before the link rather than inside it.
            if (depth++ == 0) {
                if (blank && !lineStart)
                    out.text += u' ';
                blank = false;
                start = int(out.text.size());
            }
        } else if (c == QLatin1Char(kLinkEnd)) {
            // A run that closes with no text adds no link. The depth check ignores an end mark
            // that has no matching start.
            if (depth > 0 && --depth == 0 && out.text.size() > start)
                out.links.emplace_back(start, int(out.text.size()) - start);
        } else if (c == u'\n') {
            // A line break drops any pending blank, so no line ends with a blank and the next line
            // starts without one.
            out.text += u'\n';
            blank = false;
            lineStart = true;
        } else if (collapsible(c)) {
            // Blanks are only noted here; one is written before the next visible character, and
            // none at a line start. For example, "a \t b" becomes "a b".
            blank = true;
        } else {
            if (blank && !lineStart)
                out.text += u' ';
            out.text += c;
            blank = false;
            lineStart = false;
        }
    }
    return out;
}

LinkLook browserLinkLook(const QFont& textFont)
{
    QFont font = textFont;
    font.setUnderline(true);
    return {font, QColor(0, 0, 0xEE)};
}

QFont browserFont(const std::string& family, double pixels, bool bold, bool italic, bool underline)
{
    QFont f = pointFont(family, 10, bold, italic, underline);
    // For example, 14.67 pixels gives a whole size of 15 and a stretch of lround(97.8) = 98, so
    // the glyphs are hinted at 15 pixels but laid out narrower.
    const int whole = std::max(1, int(std::lround(pixels)));
    f.setPixelSize(whole);
    f.setStretch(int(std::lround(100.0 * pixels / whole)));
    return f;
}

QFont browserPointFont(const std::string& family, int points, bool bold, bool italic, bool underline)
{
    // For example, 11 points is 11 * 96 / 72 = 14.67 pixels.
    return browserFont(family, points * 96.0 / 72.0, bold, italic, underline);
}

int drawPageText(QPainter* g, const QRect& r, const PageText& text, const QFont& font, const QColor& colour,
                 int align, const LinkLook& link)
{
    QTextOption option(align == 1 ? Qt::AlignHCenter : align == 2 ? Qt::AlignRight : Qt::AlignLeft);
    option.setWrapMode(QTextOption::WordWrap);
    QTextCharFormat linked;
    linked.setFont(link.font);
    linked.setForeground(link.colour);
    // The browser's line: the exact size's ascent, descent and gap, each in whole pixels.
    const QFontMetricsF fm(font);
    // Recovers the exact size from the pixel size and the stretch: 15 pixels at 98 gives 14.7, a
    // scale of 0.98. The 15-pixel metrics are scaled by it before each is rounded.
    const double exact = font.pixelSize() * (font.stretch() > 0 ? font.stretch() : 100) / 100.0;
    const double scale = exact / std::max(1, font.pixelSize());
    const double ascent = std::round(fm.ascent() * scale), descent = std::round(fm.descent() * scale);
    const double gap = std::max(0.0, std::round(fm.leading() * scale));
    // Half the gap, rounded down, goes above the text; a gap of 3 puts 1 pixel above and 2 below.
    const double lineHeight = ascent + descent + gap, above = std::floor(gap / 2);
    if (g) {
        g->save();
        g->translate(r.topLeft());
        g->setPen(colour);
    }
    double y = 0;
    int from = 0;
    for (const QString& line : text.text.split(u'\n')) {
        QTextLayout layout(line, font);
        layout.setTextOption(option);
        QList<QTextLayout::FormatRange> runs;
        for (const auto& [start, length] : text.links) {
            // Link ranges are offsets into the whole text. Each is clipped to this line, which
            // starts at `from`, and made relative to the line.
            const int s = std::max(start, from), e = std::min(start + length, from + int(line.size()));
            if (s < e)
                runs.append({s - from, e - s, linked});
        }
        layout.setFormats(runs);
        layout.beginLayout();
        for (QTextLine l = layout.createLine(); l.isValid(); l = layout.createLine()) {
            l.setLineWidth(r.width());
            // The baseline on a whole pixel, the line's own ascent above it.
            l.setPosition(QPointF(0, y + above + ascent - l.ascent()));
            y += lineHeight;
        }
        layout.endLayout();
        if (g)
            layout.draw(g, QPointF(0, 0));
        // The 1 counts the '\n' that split removed, keeping `from` in step with the link offsets.
        from += int(line.size()) + 1;
    }
    if (g)
        g->restore();
    return int(y);
}

} // namespace brevora
