#pragma once
// A main window with one document and its property and style palettes, and the gestures
// the palette tests need: boxes made and selected, text typed into a field as keys.
#include "shell_fixture.h"

#include "model/ObjectCreation.h"
#include "model/PageObjects.h"
#include "shell/palettes/Palette.h"
#include "shell/palettes/PropertyPalette.h"
#include "shell/palettes/PropertyTabs.h"
#include "shell/palettes/StylePalette.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>

namespace brevora::test {

class PaletteTest : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        child = newDoc();
        ASSERT_NE(child, nullptr);
        prop = form->palettes().find<PropertyPalette>();
        style = form->palettes().find<StylePalette>();
        ASSERT_NE(prop, nullptr);
        ASSERT_NE(style, nullptr);
    }

    // A box of the kind at page-bitmap pixels (x, y, w, h), selected.
    template <class T = PageObjectBase>
    T* box(std::int32_t kind, int x = 150, int y = 150, int w = 100, int h = 60)
    {
        PageObjectBase* o =
            createObjectFromDrag(child->doc, *child->currentPage, kind, x, y, x + w, y + h, 1.0, child->prefs);
        child->selectObject(o);
        return static_cast<T*>(o);
    }

    // Types the text over what the field holds, key by key, as a user does.
    static void type(QLineEdit* e, const QString& text)
    {
        e->selectAll();
        if (text.isEmpty()) {
            key(e, Qt::Key_Delete);
            return;
        }
        for (QChar ch : text) {
            QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(ch));
            QApplication::sendEvent(e, &press);
        }
    }
    static void key(QWidget* w, int k)
    {
        QKeyEvent press(QEvent::KeyPress, k, Qt::NoModifier);
        QApplication::sendEvent(w, &press);
        QKeyEvent release(QEvent::KeyRelease, k, Qt::NoModifier);
        QApplication::sendEvent(w, &release);
    }
    // Types the text and presses Enter.
    static void enter(QLineEdit* e, const QString& text)
    {
        type(e, text);
        key(e, Qt::Key_Return);
    }

    DocumentWindow* child = nullptr;
    PropertyPalette* prop = nullptr;
    StylePalette* style = nullptr;
};

} // namespace brevora::test
