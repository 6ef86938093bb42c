// Every field of every dialog and palette can be found by an assistive tool: a label names
// it as its buddy, or it has an accessible name of its own.
#include "shell_fixture.h"
#include "every_dialog.h"

#include "shell/palettes/Palette.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTextEdit>

#include <set>

using namespace brevora;
using brevora::test::ShellTest;
using brevora::test::forEveryDialog;

namespace {

bool isField(const QWidget* w)
{
    // The editors inside combo boxes, spin boxes and item views belong to them.
    const QWidget* parent = w->parentWidget();
    for (const QWidget* p = parent; p; p = p->parentWidget())
        if (qobject_cast<const QComboBox*>(p) || qobject_cast<const QAbstractSpinBox*>(p)
            || qobject_cast<const QAbstractItemView*>(p))
            return false;
    return qobject_cast<const QLineEdit*>(w) || qobject_cast<const QComboBox*>(w)
           || qobject_cast<const QAbstractSpinBox*>(w) || qobject_cast<const QPlainTextEdit*>(w)
           || qobject_cast<const QTextEdit*>(w) || qobject_cast<const QAbstractItemView*>(w)
           || qobject_cast<const QAbstractSlider*>(w);
}

// The fields of a window that neither a label nor an accessible name names.
std::vector<std::string> unnamedFields(const QWidget& window)
{
    std::set<const QWidget*> buddies;
    for (const QLabel* label : window.findChildren<QLabel*>())
        if (label->buddy())
            buddies.insert(label->buddy());
    std::vector<std::string> unnamed;
    for (const QWidget* w : window.findChildren<QWidget*>()) {
        if (!isField(w) || buddies.count(w) || !w->accessibleName().trimmed().isEmpty())
            continue;
        if (qobject_cast<const QScrollBar*>(w))
            continue; // a view's own scroll bar
        // Named by the nearest ancestor with an object name when it has none itself.
        const QWidget* named = w;
        while (named && named->objectName().isEmpty())
            named = named->parentWidget();
        unnamed.push_back(window.metaObject()->className() + std::string(": ") + w->metaObject()->className()
                          + " in " + (named ? named->objectName().toStdString() : std::string("?")));
    }
    return unnamed;
}

} // namespace

TEST_F(ShellTest, EveryFieldOfTheDialogsHasAName)
{
    std::vector<std::string> unnamed;
    forEveryDialog([&unnamed](QDialog& d) {
        for (std::string& s : unnamedFields(d))
            unnamed.push_back(std::move(s));
    });
    EXPECT_TRUE(unnamed.empty()) << ::testing::PrintToString(unnamed);
}

TEST_F(ShellTest, EnterInADialogWithAnOkButtonRunsOk)
{
    // Other push buttons (a "..." browse button, "Add") must not become the default.
    forEveryDialog([](QDialog& d) {
        auto* ok = d.findChild<QPushButton*>("bOk");
        if (!ok)
            return;
        d.show();
        QApplication::processEvents();
        for (QPushButton* b : d.findChildren<QPushButton*>())
            EXPECT_EQ(b->isDefault(), b == ok) << d.metaObject()->className() << " " << b->text().toStdString();
        d.hide();
    });
}

TEST_F(ShellTest, EveryFieldOfThePalettesAndTheMainWindowHasAName)
{
    newDoc();
    for (const char* command : {"WindowPageLayout1", "WindowSite1", "WindowMedia1"})
        form->runCommand(command);
    std::vector<const QWidget*> windows{form.get()};
    for (const Palette* p : form->findChildren<Palette*>())
        windows.push_back(p);
    std::set<std::string> unnamed;
    for (const QWidget* w : windows)
        for (std::string& s : unnamedFields(*w))
            unnamed.insert(std::move(s));
    EXPECT_TRUE(unnamed.empty()) << ::testing::PrintToString(unnamed);
}

TEST_F(ShellTest, ThePalettesAreWindowsNamedByTheirCaptions)
{
    newDoc();
    for (const char* command : {"WindowPageLayout1", "WindowSite1", "WindowMedia1"})
        form->runCommand(command);
    const QList<Palette*> palettes = form->findChildren<Palette*>();
    ASSERT_GE(palettes.size(), 5);
    for (Palette* p : palettes) {
        QAccessibleInterface* i = QAccessible::queryAccessibleInterface(p);
        ASSERT_NE(i, nullptr);
        EXPECT_EQ(i->role(), QAccessible::Window) << p->windowTitle().toStdString();
        EXPECT_EQ(i->text(QAccessible::Name), p->windowTitle());
    }
    auto* properties = form->palettes().palette("properties");
    EXPECT_EQ(QAccessible::queryAccessibleInterface(properties)->text(QAccessible::Name), "Properties");
}
