#pragma once
// Keys and Edit commands reach a focused text control first: while an in-place editor, a
// palette field or a dialog field has the keyboard focus, Undo, Cut, Copy, Paste and
// Delete edit its text and never act on boxes.
#include <QKeySequence>

class QWidget;

namespace brevora {

// The text control that has the keyboard focus, or null.
QWidget* focusedTextControl();

// Gives the focused text control the standard key of the command, as if it had been
// typed there; false when no text control has the focus.
bool editFocusedText(QKeySequence::StandardKey command);

// Gives the focused text control a key as if it had been typed there (a key that a
// shortcut took on its way); false when no text control has the focus.
bool typeIntoFocusedText(QKeyCombination key, const QString& text = {});
// Gives the widget a key as if it had been typed there.
void typeInto(QWidget* w, QKeyCombination key, const QString& text = {});

} // namespace brevora
