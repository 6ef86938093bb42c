// The seams the window's commands are built on: commands registered by name, the tool
// table, the palettes that follow the active window, and Undo from the Edit menu.
#include "shell_fixture.h"

#include "builder/drawing/Drawers.h"
#include "canvas/PageCanvas.h"
#include "canvas/Tools.h"
#include "model/ObjectCreation.h"
#include "model/PageObjects.h"
#include "shell/window/ActionRegistry.h"
#include "shell/window/ActionTable.h"
#include "shell/window/CommandRegistry.h"
#include "shell/palettes/Palette.h"

#include <QAction>
#include <QMouseEvent>
#include <QTabWidget>
#include <QToolBar>

using namespace brevora;
using brevora::test::ShellTest;

namespace {

class CountingPalette : public Palette {
public:
    explicit CountingPalette(MainWindow& form) : Palette(form, "Counting") {}
    void refill(DocumentWindow* child) override
    {
        ++refills;
        last = child;
    }
    int refills = 0;
    DocumentWindow* last = nullptr;
};

void drag(DocumentWindow* c, QPoint from, QPoint to)
{
    QWidget* w = c->canvas;
    auto send = [w](QEvent::Type t, QPoint p, Qt::MouseButtons b) {
        QMouseEvent e(t, p, w->mapToGlobal(p), t == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, b,
                      Qt::NoModifier);
        QApplication::sendEvent(w, &e);
    };
    send(QEvent::MouseButtonPress, from, Qt::LeftButton);
    send(QEvent::MouseMove, to, Qt::LeftButton);
    send(QEvent::MouseButtonRelease, to, Qt::NoButton);
}

} // namespace

TEST_F(ShellTest, ACommandIsOfferedOnceItsHandlerIsRegistered)
{
    DocumentWindow* c = newDoc();
    PageObjectBase* box = createObjectFromDrag(c->doc, *c->currentPage, kGraphicTextBox, 150, 150, 250, 200, 1.0, c->prefs);
    c->selectObject(box);
    form->updateActions();
    // A shown item that needs a selection and has nothing registered yet.
    QString name;
    for (const ActionRow& row : mainActionTable())
        if (row.rule == rules::selected && !(row.flags & (kHidden | kSubmenu | kSeparator))
            && !form->commands().has(row.name))
            name = row.name;
    if (name.isEmpty())
        GTEST_SKIP() << "every command of the Item menu has its handler";
    // It has a row and a rule but nothing registered: shown, disabled, not run.
    EXPECT_FALSE(form->actions().action(name)->isEnabled());
    EXPECT_FALSE(form->runCommand(name));
    int ran = 0;
    form->commands().add(name, [&](MainWindow& f) {
        EXPECT_EQ(f.activeChild(), c);
        ++ran;
    });
    form->updateActions();
    EXPECT_TRUE(form->actions().action(name)->isEnabled());
    // The menu item, its shortcut's action and runCommand all run the same handler.
    form->actions().action(name)->trigger();
    EXPECT_TRUE(form->runCommand(name));
    EXPECT_EQ(ran, 2);
    // Its enabling rule still decides: without a selection the command does not run.
    c->selectObject(nullptr);
    EXPECT_FALSE(form->runCommand(name));
    EXPECT_EQ(ran, 2);
    EXPECT_FALSE(form->runCommand("NoSuchCommand1"));
}

TEST_F(ShellTest, UndoFromTheEditMenuPutsBackTheLastMove)
{
    DocumentWindow* c = newDoc();
    PageObjectBase* box = createObjectFromDrag(c->doc, *c->currentPage, kPictureBox, 150, 150, 250, 200, 1.0, c->prefs);
    c->redrawAll();
    form->updateActions();
    EXPECT_FALSE(enabled("EditUndo1"));
    drag(c, QPoint(160, 160), QPoint(190, 170));
    ASSERT_EQ(box->bBoxL, 180);
    EXPECT_TRUE(enabled("EditUndo1"));
    EXPECT_TRUE(form->runCommand("EditUndo1"));
    EXPECT_EQ(box->bBoxL, 150);
    EXPECT_FALSE(enabled("EditUndo1"));
    // Delete from the menu, then Undo brings the box back.
    c->selectObject(box);
    EXPECT_TRUE(form->runCommand("EditDelete1"));
    EXPECT_EQ(c->currentPage->objects.count(), 0);
    EXPECT_TRUE(form->runCommand("EditUndo1"));
    EXPECT_EQ(c->currentPage->objects.tail(), box);
}

TEST_F(ShellTest, ToolTableDescribesEveryTool)
{
    const auto& tools = toolTable();
    ASSERT_EQ(tools.size(), 16u);
    for (std::size_t i = 0; i < tools.size(); ++i) {
        EXPECT_EQ(int(tools[i].tool), int(i));
        EXPECT_EQ(&toolInfo(tools[i].tool), &tools[i]);
        QAction* a = form->toolsBar()->findChild<QAction*>(tools[i].name);
        ASSERT_NE(a, nullptr) << tools[i].name;
        EXPECT_EQ(a->text(), tools[i].hint);
        EXPECT_EQ(a->toolTip(), QString("%1 (%2)").arg(tools[i].hint).arg(QChar(tools[i].key)));
        EXPECT_EQ(isDrawingTool(tools[i].tool), tools[i].kind != 0);
    }
    EXPECT_EQ(toolObjectKind(ToolKind::Radio), kFormCheckBox);
    EXPECT_TRUE(toolInfo(ToolKind::Radio).radio);
    Preferences prefs;
    prefs.afterDrawPic = 0;
    EXPECT_EQ(toolAfterDrawing(ToolKind::PictureBox, prefs), ToolKind::Edit);
    prefs.afterDrawPic = 1;
    EXPECT_EQ(toolAfterDrawing(ToolKind::PictureBox, prefs), ToolKind::Move);
    EXPECT_EQ(toolAfterDrawing(ToolKind::TextBox, prefs), ToolKind::Edit);
    EXPECT_EQ(toolAfterDrawing(ToolKind::Button, prefs), ToolKind::Move);
}

TEST_F(ShellTest, PalettesFollowTheActiveWindowAndStepAsideForThePreview)
{
    auto* palette = new CountingPalette(*form);
    form->palettes().add("properties", palette, "WindowProperties1");
    DocumentWindow* first = newDoc();
    // The Window menu's item shows it and is captioned by it.
    EXPECT_EQ(text("WindowProperties1"), "Show Properties");
    EXPECT_TRUE(form->runCommand("WindowProperties1"));
    EXPECT_TRUE(palette->isVisible());
    EXPECT_EQ(text("WindowProperties1"), "Hide Properties");
    EXPECT_TRUE(palette->windowFlags() & Qt::Tool);
    EXPECT_EQ(palette->last, first);
    DocumentWindow* second = newDoc();
    EXPECT_EQ(palette->last, second);
    EXPECT_EQ(palette->document(), second);
    // A selection change and an edit refill it.
    const int before = palette->refills;
    PageObjectBase* box = createObjectFromDrag(second->doc, *second->currentPage, kGraphicTextBox, 150, 150, 250, 200, 1.0,
                                               second->prefs);
    second->selectObject(box);
    EXPECT_GT(palette->refills, before);
    const int afterSelect = palette->refills;
    second->edits().begin().touch(box);
    EXPECT_EQ(palette->refills, afterSelect); // nothing changed, nothing told
    {
        auto edit = second->edits().begin();
        edit.touch(box);
        box->bBoxL += 5;
    }
    EXPECT_GT(palette->refills, afterSelect);

    // The Preview tab hides the palettes and the tools bar; Design brings back what was shown.
    second->doc.settings.siteFolder = dir.file("site");
    QDir().mkpath(QString::fromStdString(second->doc.settings.siteFolder));
    second->tabs->setCurrentIndex(2);
    ASSERT_EQ(second->currentTab(), 2);
    EXPECT_FALSE(palette->isVisible());
    EXPECT_FALSE(form->toolsBar()->isVisible());
    second->tabs->setCurrentIndex(0);
    EXPECT_TRUE(palette->isVisible());
    EXPECT_TRUE(form->toolsBar()->isVisible());

    // Closing the last document window hides the palette and lets go of the window.
    for (DocumentWindow* c : form->children())
        c->setModified(false);
    form->runCommand("FileClose1");
    form->runCommand("FileClose1");
    QApplication::processEvents();
    EXPECT_TRUE(form->children().empty());
    EXPECT_FALSE(palette->isVisible());
    EXPECT_EQ(palette->last, nullptr);
}

TEST_F(ShellTest, MessengerInputAnswersFromTheScript)
{
    ui.inputs.push_back(std::string("Products"));
    EXPECT_EQ(form->messenger().input("Master Page Name", "Enter name for page", ""), "Products");
    EXPECT_EQ(form->messenger().input("Master Page Name", "Enter name for page", ""), std::nullopt);
    ASSERT_EQ(ui.questions.size(), 2u);
    EXPECT_EQ(ui.questions[0].caption, "Master Page Name");
    EXPECT_EQ(ui.questions[0].text, "Enter name for page");
}
