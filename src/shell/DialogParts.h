#pragma once
// Small pieces the palettes and their dialogs share: the button row that closes a dialog
// (from the canvas, whose dialogs have it too) and the tool buttons of the palettes.
#include "canvas/DialogButtons.h"

class QComboBox;
class QToolButton;

namespace brevora {

// A small button showing text, with its hint as tool tip and accessible name.
QToolButton* toolButton(const char* name, const char* text, const char* hint, bool checkable);

// An editable list of border widths, 0 to 10 pixels.
QComboBox* borderWidthCombo(const char* name);

} // namespace brevora
