#pragma once
// Lists of colour entries ("FF0000 Red", "-1-1-1 None"), as the style palette and the colour
// combos of its dialogs show them: a framed swatch of the colour (white with both
// diagonals for "None") before the entry's text.
#include "builder/notation/ColourMaths.h"

#include <QIcon>
#include <QStyledItemDelegate>
#include <vector>

class QComboBox;
class QListWidget;

namespace brevora {

class ColourEntryDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    // highlight: the selected entry's text shows on the highlight colour (the palette's
    // list); the combos always draw white ground and black text.
    ColourEntryDelegate(bool highlight, QObject* parent);
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    bool highlight_;
};

// Fills a list or a combo with the entries, keeping the selected position when it still
// exists. Nothing happens when the entries are those shown already.
void showColourEntries(QListWidget* list, const std::vector<ColourEntry>& entries);
void showColourEntries(QComboBox* combo, const std::vector<ColourEntry>& entries);

// A framed swatch of the colour; white with both diagonals for none (kNoColour).
void paintSwatch(QPainter& g, const QRect& swatch, Colour colour);
QIcon swatchIcon(Colour colour);

// A combo of colour entries drawn with their swatches.
QComboBox* colourCombo(const char* name);

} // namespace brevora
