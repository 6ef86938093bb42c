// The tools bar ("Tools") and the standard tool bar.
#include "canvas/DocumentWindow.h"
#include "canvas/TextFocus.h"
#include "canvas/ToolIcons.h"
#include "shell/window/ActionRegistry.h"
#include "shell/window/MainWindow.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QActionGroup>
#include <QMenu>
#include <QShortcut>
#include <QToolBar>
#include <QToolButton>

namespace brevora {

namespace {

struct StandardButton {
    const char* name;
    const char* hint;
    IconId icon;
    const char* action; // the menu item it runs, or nullptr for the command of its own name
};

const StandardButton kStandard[] = {
    {"tbNew", "New", IconId::New, "FileNew1"},
    {"tbOpen", "Open", IconId::Open, "FileOpen1"},
    {"tbSave", "Save", IconId::Save, "FileSave1"},
    {"tbImport", "Import Content Into Box", IconId::Import, nullptr},
    {"tbBuild", "Build Site", IconId::Build, "BuildSite1"},
    {"tbUpload", "Upload Site", IconId::Upload, "UploadSite1"},
    {"tbHyperlink", "Add or Edit Hyperlink", IconId::Hyperlink, "EditHyperlink1"},
};

// The bar's buttons take the focus from the keyboard (Tab, Ctrl+Tab) and run by Space.
void reachableByKeyboard(QToolBar* bar)
{
    for (QAction* a : bar->actions())
        if (QWidget* button = bar->widgetForAction(a))
            button->setFocusPolicy(Qt::TabFocus);
}

} // namespace

QString toolTipWithKey(const ToolInfo& tool) { return QString("%1 (%2)").arg(tool.hint).arg(QChar(tool.key)); }

void MainWindow::buildToolBars()
{
    tbTools_ = new QToolBar("Tools", this);
    tbTools_->setObjectName("tbTools");
    tbTools_->setOrientation(Qt::Vertical);
    tbTools_->setMovable(true);
    tbTools_->setFloatable(true);
    tbTools_->setIconSize(QSize(24, 24));
    addToolBar(Qt::LeftToolBarArea, tbTools_);
    toolGroup_ = new QActionGroup(this);
    toolGroup_->setExclusive(true);
    for (const ToolInfo& t : toolTable()) {
        QAction* a = tbTools_->addAction(toolIcon(t.icon), t.hint);
        a->setObjectName(t.name);
        a->setToolTip(toolTipWithKey(t));
        a->setCheckable(true);
        a->setEnabled(t.offered);
        a->setChecked(t.tool == ToolKind::Move);
        toolGroup_->addAction(a);
        const ToolKind kind = t.tool;
        connect(a, &QAction::triggered, this, [this, kind] { selectTool(kind); });
        addToolKey(t, a);
    }
    // The edit tool's pop-up menu switches its picture and its mode: what a press on a
    // table cell does ("tbEditPicture" / "tbEditText" tell which is chosen).
    if (QAction* edit = tbTools_->findChild<QAction*>("tbEdit")) {
        setEditContentMode(EditContent::Picture);
        auto* menu = new QMenu(this);
        menu->setObjectName("tbEditMenu");
        auto* modes = new QActionGroup(menu);
        QAction* picture = menu->addAction("Picture", this, [edit] {
            setEditContentMode(EditContent::Picture);
            edit->setIcon(toolIcon(IconId::Edit));
        });
        QAction* text = menu->addAction("Text", this, [edit] {
            setEditContentMode(EditContent::Text);
            edit->setIcon(toolIcon(IconId::EditText));
        });
        for (QAction* m : {picture, text}) {
            m->setCheckable(true);
            modes->addAction(m);
        }
        picture->setObjectName("tbEditPicture");
        text->setObjectName("tbEditText");
        picture->setChecked(true);
        if (auto* button = qobject_cast<QToolButton*>(tbTools_->widgetForAction(edit))) {
            button->setContextMenuPolicy(Qt::CustomContextMenu);
            connect(button, &QWidget::customContextMenuRequested, this,
                    [menu, button](const QPoint& p) { menu->popup(button->mapToGlobal(p)); });
        }
    }
    reachableByKeyboard(tbTools_);
    QAction* rotate = tbTools_->addAction(toolIcon(IconId::Rotate), "Rotate");
    rotate->setObjectName("tbRotate");
    rotate->setVisible(false);

    tbStandard_ = new QToolBar("Standard Toolbar", this);
    tbStandard_->setObjectName("tbStandard");
    tbStandard_->setIconSize(QSize(24, 24));
    addToolBar(Qt::TopToolBarArea, tbStandard_);
    for (const StandardButton& b : kStandard) {
        auto* a = new QAction(toolIcon(b.icon), b.hint, this);
        a->setToolTip(b.hint);
        if (b.action) {
            // The button is the menu item itself, shown with its own picture and hint.
            QAction* item = registry_->action(b.action);
            connect(a, &QAction::triggered, item, &QAction::trigger);
            connect(item, &QAction::changed, a, [a, item] { a->setEnabled(item->isEnabled()); });
            a->setEnabled(item->isEnabled());
        } else {
            // Its own command, registered under the button's name (see updateActions).
            a->setEnabled(false);
            const QString name = QString::fromLatin1(b.name);
            connect(a, &QAction::triggered, this, [this, name] { runCommand(name); });
        }
        a->setObjectName(b.name);
        tbStandard_->addAction(a);
    }
    reachableByKeyboard(tbStandard_);
}

void MainWindow::addToolKey(const ToolInfo& tool, QAction* button)
{
    // The letter picks the tool anywhere in the main window, except where it is typed: a
    // text field or an in-place editor that has the focus gets it as a letter, and a list
    // (the page selector) looks for the entry that starts with it.
    const QKeyCombination key(Qt::Key(tool.key));
    auto* shortcut = new QShortcut(QKeySequence(key), this);
    shortcut->setObjectName(QString::fromLatin1(tool.name) + "Key");
    shortcut->setContext(Qt::WindowShortcut);
    const QString letter = QString(QChar(tool.key)).toLower();
    connect(shortcut, &QShortcut::activated, this, [shortcut, button, key, letter] {
        QWidget* focus = QApplication::focusWidget();
        const bool typed = focusedTextControl() || qobject_cast<QComboBox*>(focus) || qobject_cast<QAbstractItemView*>(focus);
        if (!typed) {
            if (button->isEnabled())
                button->trigger();
            return;
        }
        // The key goes to the control as typed, past this shortcut.
        shortcut->setEnabled(false);
        typeInto(focus, key, letter);
        shortcut->setEnabled(true);
    });
}

void MainWindow::selectTool(ToolKind t)
{
    tool_ = t;
    for (const ToolInfo& b : toolTable())
        if (b.tool == t)
            if (QAction* a = tbTools_->findChild<QAction*>(b.name))
                a->setChecked(true);
    for (DocumentWindow* c : children())
        c->setTool(t);
}

} // namespace brevora
