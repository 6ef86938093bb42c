#pragma once
// Small pieces the palettes and their dialogs share: the button row that closes a dialog
// (from the canvas, whose dialogs have it too) and the tool buttons of the palettes.
#include "canvas/DialogButtons.h"

#include <QString>
#include <optional>
#include <QWidget>

class QComboBox;
class QToolButton;

namespace brevora {

// A small button showing text, with its hint as tool tip and accessible name.
QToolButton* toolButton(const char* name, const char* text, const char* hint, bool checkable);

// The one instance of a dialog that owner keeps for the whole run, made when first
// asked for.
template <class T>
T& ownedDialog(QWidget& owner)
{
    if (T* d = owner.findChild<T*>(QString(), Qt::FindDirectChildrenOnly))
        return *d;
    return *new T(&owner);
}

// The whole number at the start of the text (after blanks, with a sign); nothing when
// the text starts with no digit or the number does not fit an int.
std::optional<int> leadingNumber(const QString& text);

// An editable list of border widths, 0 to 10 pixels.
QComboBox* borderWidthCombo(const char* name);

} // namespace brevora
