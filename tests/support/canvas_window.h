#pragma once
// A document window with one page, shown offscreen, and real mouse and key events sent to
// its canvas.
#include "canvas/DocumentWindow.h"
#include "canvas/PageCanvas.h"
#include "model/ObjectCreation.h"
#include "model/PageObjects.h"
#include "model/Pages.h"
#include "model/TableLayout.h"
#include "model/UniqueIds.h"
#include "recording_messenger.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <gtest/gtest.h>

namespace brevora::test {

struct CanvasWindow {
    explicit CanvasWindow(int w = 640, int h = 480, QSize window = QSize(900, 700))
    {
        child.doc.settings.pageW = w;
        child.doc.settings.pageH = h;
        child.setMessenger(&ui);
        child.resize(window);
        EXPECT_TRUE(child.prepare());
        addPage(child.doc, false, prefs);
        child.showPageAt(0);
        child.show();
        QApplication::processEvents();
    }

    // A box of the kind at page-bitmap pixels (x, y, w, h) on the current page.
    PageObjectBase* box(std::int32_t kind, int x, int y, int w, int h)
    {
        PageObjectBase* o = createObjectFromDrag(child.doc, *child.currentPage, kind, x, y, x + w, y + h, 1.0, prefs);
        child.redrawAll();
        return o;
    }

    // A table box of rows x columns cells, laid out, on the current page.
    TableBox* table(int x, int y, int w, int h, int rows, int columns)
    {
        auto* t = static_cast<TableBox*>(box(kTableBox, x, y, w, h));
        t->rows = rows;
        t->columns = columns;
        t->cells.resize(std::size_t(rows * columns));
        UniqueIds ids(child.doc);
        layoutCells(*t, child.doc.settings.pageW, child.doc.settings.pageH, ids);
        return t;
    }

    // Mouse events at canvas points. hover moves the pointer with no button held.
    void hover(QPoint p, Qt::KeyboardModifiers m = Qt::NoModifier) { send(QEvent::MouseMove, p, Qt::NoButton, m); }
    void press(QPoint p, Qt::KeyboardModifiers m = Qt::NoModifier) { send(QEvent::MouseButtonPress, p, Qt::LeftButton, m); }
    void move(QPoint p, Qt::KeyboardModifiers m = Qt::NoModifier) { send(QEvent::MouseMove, p, Qt::LeftButton, m); }
    void release(QPoint p, Qt::KeyboardModifiers m = Qt::NoModifier) { send(QEvent::MouseButtonRelease, p, Qt::NoButton, m); }
    // A press and a release at a page-bitmap point.
    void click(int x, int y)
    {
        press(at(x, y));
        release(at(x, y));
    }
    void drag(QPoint from, QPoint to, Qt::KeyboardModifiers m = Qt::NoModifier)
    {
        press(from, m);
        move(to, m);
        release(to, m);
    }
    void send(QEvent::Type t, QPoint p, Qt::MouseButtons buttons, Qt::KeyboardModifiers m)
    {
        QWidget* w = child.canvas;
        QMouseEvent e(t, p, w->mapToGlobal(p), t == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, buttons, m);
        QApplication::sendEvent(w, &e);
    }
    void key(int k, Qt::KeyboardModifiers m = Qt::NoModifier)
    {
        QKeyEvent down(QEvent::KeyPress, k, m);
        QApplication::sendEvent(&child, &down);
        QKeyEvent up(QEvent::KeyRelease, k, m);
        QApplication::sendEvent(&child, &up);
    }
    // Canvas point of a page-bitmap point at the window's zoom.
    QPoint at(int x, int y) const { return QPoint(int(x * child.zoom), int(y * child.zoom)); }

    Preferences prefs;
    RecordingMessenger ui;
    DocumentWindow child{prefs};
};

} // namespace brevora::test
