#pragma once
// Small pieces the palettes and their dialogs share: the button row that closes a dialog
// and the tool buttons of the palettes.
#include <QDialogButtonBox>

class QDialog;
class QToolButton;

namespace brevora {

// "&Ok" (or another caption for the default button) and "&Cancel", accepting and
// rejecting the dialog.
QDialogButtonBox* dialogButtons(QDialog* dialog, const char* ok = "&Ok");

// A small button showing text, with its hint as tool tip and accessible name.
QToolButton* toolButton(const char* name, const char* text, const char* hint, bool checkable);

} // namespace brevora
