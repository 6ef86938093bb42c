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
    QWidget* w = focusedTextControl();
    const QList<QKeySequence> keys = QKeySequence::keyBindings(command);
    if (!w || keys.isEmpty() || keys.first().isEmpty())
        return false;
    const QKeyCombination key = keys.first()[0];
    QKeyEvent press(QEvent::KeyPress, key.key(), key.keyboardModifiers());
    QApplication::sendEvent(w, &press);
    QKeyEvent release(QEvent::KeyRelease, key.key(), key.keyboardModifiers());
    QApplication::sendEvent(w, &release);
    return true;
}

} // namespace brevora
