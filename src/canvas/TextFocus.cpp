/*
 * Finds whether the keyboard focus is in a text-editing widget and feeds that widget synthetic
 * keys. isTextControl decides by widget class, by whether a combo box is editable, and by whether
 * the widget sits inside a web view. editFocusedText turns a standard command into its first
 * platform key binding. typeIntoFocusedText and typeInto deliver that key as a press followed by a
 * release.
 */
#include "canvas/TextFocus.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace brevora {

namespace {

bool isTextControl(const QWidget* w)
{
    if (qobject_cast<const QLineEdit*>(w) || qobject_cast<const QTextEdit*>(w)
        || qobject_cast<const QPlainTextEdit*>(w) || qobject_cast<const QAbstractSpinBox*>(w))
        return true;
    // A combo box that is not editable takes no typed text, so it does not count.
    if (const auto* combo = qobject_cast<const QComboBox*>(w))
        return combo->isEditable();
    // The HTML editor: the focus lies on a widget inside the web view.
    for (const QWidget* p = w; p; p = p->parentWidget())
        if (p->inherits("QWebEngineView"))
            return true;
    return false;
}

} // namespace

QWidget* focusedTextControl()
{
    QWidget* w = QApplication::focusWidget();
    return w && isTextControl(w) ? w : nullptr;
}

bool editFocusedText(QKeySequence::StandardKey command)
{
    // Only the first key of the first binding is used; a command with no binding on this platform
    // gives false.
    const QList<QKeySequence> keys = QKeySequence::keyBindings(command);
    if (keys.isEmpty() || keys.first().isEmpty())
        return false;
    return typeIntoFocusedText(keys.first()[0]);
}

bool typeIntoFocusedText(QKeyCombination key, const QString& text)
{
    QWidget* w = focusedTextControl();
    if (!w)
        return false;
    typeInto(w, key, text);
    return true;
}

void typeInto(QWidget* w, QKeyCombination key, const QString& text)
{
    // Both events carry the same key, modifiers and text, and sendEvent delivers each
    // synchronously before returning.
    QKeyEvent press(QEvent::KeyPress, key.key(), key.keyboardModifiers(), text);
    QApplication::sendEvent(w, &press);
    QKeyEvent release(QEvent::KeyRelease, key.key(), key.keyboardModifiers(), text);
    QApplication::sendEvent(w, &release);
}

} // namespace brevora
