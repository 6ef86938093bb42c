/*
 * Draws colour entries as a framed swatch followed by the entry's text, for both the list and the
 * combos. The delegate reads the colour out of each row's display text, so the item models hold
 * plain strings only. showColourEntries refills a list or combo only when its texts differ from
 * the wanted ones. It keeps the selected position where possible and emits no change signals while
 * refilling.
 */
#include "shell/dialogs/ColourList.h"

#include "builder/notation/StoredColour.h"

#include <QApplication>
#include <QComboBox>
#include <QListWidget>
#include <QPainter>
#include <QPixmap>

namespace brevora {

ColourEntryDelegate::ColourEntryDelegate(bool highlight, QObject* parent)
    : QStyledItemDelegate(parent), highlight_(highlight)
{
}

void paintSwatch(QPainter& g, const QRect& swatch, Colour colour)
{
    g.save();
    // The no-colour case gets a white ground, and its two diagonals are drawn after the frame.
    g.fillRect(swatch, colour == kNoColour ? QColor(Qt::white) : qColorFromColour(colour));
    g.setPen(Qt::black);
    // The rectangle is shrunk by one pixel on the right and bottom so the one-pixel frame stays
    // inside the swatch.
    g.drawRect(swatch.adjusted(0, 0, -1, -1));
    if (colour == kNoColour) {
        g.drawLine(swatch.topLeft(), swatch.bottomRight());
        g.drawLine(swatch.topRight(), swatch.bottomLeft());
    }
    g.restore();
}

QIcon swatchIcon(Colour colour)
{
    // The icon pixmap is 14 by 14 and starts transparent before the swatch is painted over all of
    // it.
    QPixmap p(14, 14);
    p.fill(Qt::transparent);
    QPainter g(&p);
    paintSwatch(g, p.rect(), colour);
    return QIcon(p);
}

QSize ColourEntryDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    // Adds 18 pixels of width for the swatch column and fixes each row at 16 pixels high.
    return {QStyledItemDelegate::sizeHint(option, index).width() + 18, 16};
}

void ColourEntryDelegate::paint(QPainter* g, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const QString text = index.data(Qt::DisplayRole).toString();
    // The colour comes from parsing the row's display text.
    const Colour colour = entryColour(text.toStdString());
    const QRect r = option.rect;
    g->save();
    g->fillRect(r, Qt::white);
    // The swatch is 12 pixels wide, inset 2 pixels, and the text starts 18 pixels from the left
    // edge.
    paintSwatch(*g, QRect(r.left() + 2, r.top() + 2, 12, r.height() - 4), colour);
    const QRect textArea(r.left() + 18, r.top(), r.width() - 18, r.height());
    const bool selected = highlight_ && (option.state & QStyle::State_Selected);
    if (selected)
        g->fillRect(textArea, option.palette.color(QPalette::Highlight));
    g->setPen(selected ? Qt::white : Qt::black);
    g->drawText(textArea.adjusted(0, 2, 0, 0), Qt::AlignLeft | Qt::AlignTop,
                colour == kNoColour ? QString::fromStdString(entryName(text.toStdString())) : text);
    g->restore();
}

namespace {

QStringList texts(const std::vector<ColourEntry>& entries)
{
    QStringList out;
    for (const ColourEntry& e : entries)
        out << QString::fromStdString(e.text);
    return out;
}

} // namespace

void showColourEntries(QListWidget* list, const std::vector<ColourEntry>& entries)
{
    const QStringList wanted = texts(entries);
    QStringList now;
    for (int i = 0; i < list->count(); ++i)
        now << list->item(i)->text();
    // Leaving an unchanged list alone keeps its selection and scroll position untouched.
    if (now == wanted)
        return;
    const int row = list->currentRow();
    // The blocker keeps clear and refill from emitting selection changes until the function
    // returns.
    const QSignalBlocker quiet(list);
    list->clear();
    list->addItems(wanted);
    // The old row is kept when it still exists. For example, row 4 with only 3 new entries leaves
    // no row selected.
    list->setCurrentRow(row < list->count() ? row : -1);
}

void showColourEntries(QComboBox* combo, const std::vector<ColourEntry>& entries)
{
    const QStringList wanted = texts(entries);
    QStringList now;
    for (int i = 0; i < combo->count(); ++i)
        now << combo->itemText(i);
    if (now == wanted)
        return;
    const int row = combo->currentIndex();
    const QSignalBlocker quiet(combo);
    combo->clear();
    combo->addItems(wanted);
    // Unlike the list, a combo whose old index no longer exists falls back to its first entry.
    combo->setCurrentIndex(row < combo->count() ? row : 0);
}

QComboBox* colourCombo(const char* name)
{
    auto* c = new QComboBox;
    c->setObjectName(name);
    // Passing false keeps the combo drawing white ground and black text even for the selected
    // entry.
    c->setItemDelegate(new ColourEntryDelegate(false, c));
    return c;
}

} // namespace brevora
