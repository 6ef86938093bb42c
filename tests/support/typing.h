#pragma once
// Real key events for the in-place editors, and waiting for what the HTML engine does in
// its own time.
#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QWidget>

#include <functional>

namespace brevora::test {

// Presses and releases one key on the widget (a web view's keys go to its focus proxy).
inline void pressKey(QWidget* w, int key, const QString& text = {}, Qt::KeyboardModifiers m = Qt::NoModifier)
{
    QWidget* target = w->focusProxy() ? w->focusProxy() : w;
    QKeyEvent down(QEvent::KeyPress, key, m, text);
    QApplication::sendEvent(target, &down);
    QKeyEvent up(QEvent::KeyRelease, key, m, text);
    QApplication::sendEvent(target, &up);
}

// Types the text one key at a time; "\n" is Enter.
inline void typeText(QWidget* w, const QString& text)
{
    for (QChar c : text) {
        if (c == u'\n')
            pressKey(w, Qt::Key_Return, "\r");
        else
            pressKey(w, c.toUpper().unicode() < 128 ? c.toUpper().unicode() : Qt::Key_unknown, QString(c));
    }
}

// Lets events run until done() holds or the time is up; what done() says at the end.
inline bool waitUntil(const std::function<bool()>& done, int ms = 10000)
{
    QElapsedTimer clock;
    clock.start();
    while (!done()) {
        if (clock.elapsed() > ms)
            return done();
        QApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    return true;
}

} // namespace brevora::test
