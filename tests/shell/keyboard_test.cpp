// The main window from the keyboard: one letter picks each tool (never while text is being
// typed), no two commands share a key, and Ctrl+Tab moves the focus from the canvas to the
// palettes and the tool bars and round again.
#include "shell_fixture.h"
#include "typing.h"

#include "canvas/EditorHost.h"
#include "canvas/HtmlEditor.h"
#include "canvas/PageCanvas.h"
#include "canvas/TextEditor.h"
#include "model/ObjectCreation.h"
#include "model/PageObjects.h"
#include "shell/palettes/Palette.h"
#include "shell/palettes/PropertyPalette.h"
#include "shell/window/ActionRegistry.h"
#include "shell/window/BottomPanel.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QShortcut>
#include <QTabWidget>
#include <QTest>
#include <QToolBar>
#include <QWebEngineView>

#include <map>

using namespace brevora;
using namespace brevora::test;

namespace {

// A key typed on whatever has the focus.
void type(int key, Qt::KeyboardModifiers m = Qt::NoModifier)
{
    QWidget* w = QApplication::focusWidget();
    ASSERT_NE(w, nullptr);
    QTest::keyClick(w, Qt::Key(key), m);
    QApplication::processEvents();
}

// The canvas of the window has the focus in the active main window.
void focusCanvas(MainWindow& form, DocumentWindow& c)
{
    QApplication::setActiveWindow(&form);
    c.setFocus();
    QApplication::processEvents();
    ASSERT_TRUE(c.canvas->hasFocus());
}

} // namespace

TEST_F(ShellTest, NoTwoCommandsOrToolsShareAKey)
{
    // The keys the canvas itself uses come first: no menu item or tool may take them.
    std::map<QString, QString> taken;
    for (const char* key : {"Tab", "Shift+Tab", "Ctrl+Tab", "Ctrl+Shift+Tab", "Esc", "Return", "Enter", "Del",
                            "Left", "Right", "Up", "Down", "Shift+Left", "Shift+Right", "Shift+Up", "Shift+Down",
                            "Alt+Left", "Alt+Right", "Alt+Up", "Alt+Down"})
        taken[QKeySequence(key).toString()] = "the canvas";
    std::vector<std::string> clashes;
    auto take = [&](const QKeySequence& key, const QString& owner) {
        const QString k = key.toString();
        if (key.isEmpty())
            return;
        if (taken.count(k))
            clashes.push_back((k + ": " + taken[k] + " and " + owner).toStdString());
        else
            taken[k] = owner;
    };
    for (QAction* a : form->findChildren<QAction*>())
        for (const QKeySequence& key : a->shortcuts())
            take(key, a->objectName());
    for (QShortcut* s : form->findChildren<QShortcut*>())
        take(s->key(), s->objectName());
    EXPECT_TRUE(clashes.empty()) << ::testing::PrintToString(clashes);
    // Every tool has its letter; every keyed menu item runs its own key: none shows a key
    // another item runs.
    for (const ToolInfo& t : toolTable())
        EXPECT_EQ(taken[QKeySequence(QChar(t.key)).toString()], QString(t.name) + "Key") << t.name;
    for (const ActionRow& row : mainActionTable())
        if (*row.shortcut)
            EXPECT_EQ(taken[QKeySequence(row.shortcut).toString()], QString(row.name)) << row.shortcut;
    // The table itself names each key once.
    std::map<QString, std::string> rows;
    for (const ActionRow& row : mainActionTable())
        if (*row.shortcut)
            EXPECT_TRUE(rows.emplace(QKeySequence(row.shortcut).toString(), row.name).second)
                << row.shortcut << ": " << rows[QKeySequence(row.shortcut).toString()] << " and " << row.name;
}

TEST_F(ShellTest, ALetterPicksItsToolButTypesIntoAFocusedTextControl)
{
    DocumentWindow* c = newDoc();
    focusCanvas(*form, *c);
    type(Qt::Key_T);
    EXPECT_EQ(form->currentTool(), ToolKind::TextBox);
    EXPECT_EQ(c->tool(), ToolKind::TextBox);
    EXPECT_TRUE(form->toolsBar()->findChild<QAction*>("tbTextBox")->isChecked());
    type(Qt::Key_L);
    EXPECT_EQ(c->tool(), ToolKind::Line);
    type(Qt::Key_V);
    EXPECT_EQ(c->tool(), ToolKind::Move);
    // Shift+P is no tool key.
    type(Qt::Key_P, Qt::ShiftModifier);
    EXPECT_EQ(c->tool(), ToolKind::Move);

    // The zoom box is a text field: the letter is typed there.
    QLineEdit* zoom = form->bottomPanel()->edZoom;
    zoom->setFocus();
    zoom->clear();
    type(Qt::Key_P);
    EXPECT_EQ(c->tool(), ToolKind::Move);
    EXPECT_EQ(zoom->text(), "p");

    // The page selector looks for the page that starts with the letter.
    QComboBox* pages = form->bottomPanel()->cbPages;
    pages->setFocus();
    ASSERT_EQ(QApplication::focusWidget(), pages);
    type(Qt::Key_H);
    EXPECT_EQ(c->tool(), ToolKind::Move);

    // So is the in-place editor of a graphic text box.
    auto* text = static_cast<GraphicTextBox*>(
        createObjectFromDrag(c->doc, *c->currentPage, kGraphicTextBox, 110, 110, 300, 160, 1.0, c->prefs));
    focusCanvas(*form, *c);
    type(Qt::Key_Tab);
    type(Qt::Key_Return);
    EditorHost* host = EditorHost::of(*c);
    ASSERT_TRUE(host && host->textEditing());
    for (int k : {Qt::Key_Z, Qt::Key_O, Qt::Key_O})
        type(k);
    type(Qt::Key_Escape);
    EXPECT_EQ(c->tool(), ToolKind::Move);
    EXPECT_NE(text->text.find("zoo"), std::string::npos) << text->text;
}

TEST_F(ShellTest, ALetterTypedInTheHtmlEditorStaysText)
{
    DocumentWindow* c = newDoc();
    auto* html = static_cast<HtmlTextBox*>(
        createObjectFromDrag(c->doc, *c->currentPage, kHtmlTextBox, 110, 110, 400, 200, 1.0, c->prefs));
    html->html = "<html><head></head><body style=\"margin:0px;\"><p>Hi</p></body></html>";
    focusCanvas(*form, *c);
    type(Qt::Key_Tab);
    type(Qt::Key_Return);
    EditorHost* host = EditorHost::of(*c);
    ASSERT_TRUE(host && host->htmlEditing());
    ASSERT_TRUE(waitUntil([&] { return host->htmlEditor().view()->isAncestorOf(QApplication::focusWidget()); }));
    type(Qt::Key_L);
    type(Qt::Key_T);
    auto source = [&] { return host->htmlEditor().source().value_or(HtmlEditor::Source{}).html; };
    EXPECT_TRUE(waitUntil([&] { return source().contains("Hilt"); })) << source().toStdString();
    EXPECT_EQ(c->tool(), ToolKind::Move);
}

TEST_F(ShellTest, CtrlTabMovesTheFocusFromPaneToPane)
{
    DocumentWindow* c = newDoc();
    form->palettes().show("styles");
    QApplication::processEvents();
    std::vector<QWidget*> panes{c};
    for (Palette* p : form->findChildren<Palette*>(Qt::FindDirectChildrenOnly))
        if (p->isVisible())
            panes.push_back(p);
    ASSERT_GE(panes.size(), 3u); // the properties and the styles
    panes.push_back(form->toolsBar());
    panes.push_back(form->standardBar());
    auto focusIn = [](QWidget* pane) {
        QWidget* f = QApplication::focusWidget();
        return f && (f == pane || pane->isAncestorOf(f) || (pane->focusProxy() && pane->focusProxy() == f));
    };
    focusCanvas(*form, *c);
    for (std::size_t i = 1; i <= panes.size(); ++i) {
        type(Qt::Key_Tab, Qt::ControlModifier);
        QWidget* pane = panes[i % panes.size()];
        EXPECT_TRUE(focusIn(pane)) << i << " " << pane->objectName().toStdString() << " has not the focus but "
                                   << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName().toStdString()
                                                                   : std::string("nothing"));
    }
    EXPECT_TRUE(c->canvas->hasFocus());
    type(Qt::Key_Tab, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_TRUE(focusIn(form->standardBar()));
    // Space on a tool button runs it: the tools bar by keyboard.
    type(Qt::Key_Tab, Qt::ControlModifier | Qt::ShiftModifier);
    ASSERT_TRUE(focusIn(form->toolsBar()));
    type(Qt::Key_Tab);
    type(Qt::Key_Space);
    EXPECT_EQ(c->tool(), ToolKind::Edit);

    // In a palette Ctrl+Tab leaves its pages: Ctrl+PageDown turns them.
    auto* properties = static_cast<PropertyPalette*>(form->palettes().palette("properties"));
    QTabWidget* pages = properties->PageControl;
    int shown = 0;
    for (int i = 0; i < pages->count(); ++i)
        shown += pages->isTabVisible(i);
    ASSERT_GE(shown, 2);
    type(Qt::Key_Tab, Qt::ControlModifier | Qt::ShiftModifier);
    type(Qt::Key_Tab, Qt::ControlModifier | Qt::ShiftModifier);
    ASSERT_TRUE(focusIn(properties));
    const int before = pages->currentIndex();
    type(Qt::Key_PageDown, Qt::ControlModifier);
    EXPECT_NE(pages->currentIndex(), before);
    EXPECT_TRUE(focusIn(properties));
}
