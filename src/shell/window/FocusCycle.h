#pragma once
// Ctrl+Tab and Ctrl+Shift+Tab move the keyboard focus from pane to pane of the program:
// the canvas of the active document window, each palette that is shown, the tools bar
// and the standard tool bar, and round again. A pane gets the focus back where it last
// had it, or on its first control. (Tab alone stays inside a pane: on the canvas it steps
// through the boxes.) Inside a page control, Ctrl+PageDown and Ctrl+PageUp turn its pages,
// as Ctrl+Tab would have done.
#include <QObject>
#include <vector>

class QWidget;

namespace brevora {

class MainWindow;

class FocusCycle : public QObject {
    Q_OBJECT
public:
    // Watches the keys of the whole application from now on.
    explicit FocusCycle(MainWindow& form);

    // The panes that can take the focus now, in order.
    std::vector<QWidget*> panes() const;
    // Gives the focus to the next (or previous) pane after the one that has it.
    void step(bool forward);

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    // The pane that holds the focus widget, or null.
    QWidget* paneOf(QWidget* focus) const;
    // Shows the next (or previous) page of the page control round the widget; false when
    // there is none.
    static bool turnPage(QWidget* focus, bool forward);
    MainWindow& form_;
};

} // namespace brevora
