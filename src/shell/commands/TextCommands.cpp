// Text in boxes: the in-place editors on every document window, what the menus learn from
// them, "Source Code", "Balance Text Box Text", "Paragraph Style", and Cut, Copy and Paste
// while an editor is open.
#include "builder/notation/HtmlBoxMarkup.h"
#include "canvas/DocumentWindow.h"
#include "canvas/DialogRunner.h"
#include "canvas/EditorHost.h"
#include "canvas/HtmlEditor.h"
#include "canvas/TextEditor.h"
#include "model/StoredText.h"
#include "model/TextBalance.h"
#include "shell/window/ActionRegistry.h"
#include "shell/commands/BoxHtmlCommands.h"
#include "shell/commands/CommandList.h"
#include "shell/window/MainWindow.h"
#include "shell/palettes/Palette.h"
#include "shell/dialogs/SourceCodeDialog.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QMenu>
#include <QPlainTextEdit>
#include <QToolBar>

namespace brevora {

namespace {

// Cut, Copy and Paste act on the open editor's own selection; false without one open.
FirstHandler editorClipboard(ClipboardAction action)
{
    return [action](MainWindow& f) {
        DocumentWindow* c = f.activeChild();
        EditorHost* host = c ? EditorHost::of(*c) : nullptr;
        if (!host)
            return false;
        if (host->textEditing()) {
            TextEditor& e = host->textEditor();
            switch (action) {
            case ClipboardAction::Cut: e.cut(); break;
            case ClipboardAction::Copy:
                if (e.textCursor().hasSelection())
                    e.copy();
                break;
            case ClipboardAction::Paste: e.paste(); break;
            }
            return true;
        }
        if (host->htmlEditing()) {
            host->htmlEditor().clipboard(action);
            return true;
        }
        return false;
    };
}

void sourceCode(MainWindow& f)
{
    DocumentWindow* c = f.activeChild();
    auto* box = c ? c->selection().current<HtmlTextBox>() : nullptr;
    EditorHost* host = c ? EditorHost::of(*c) : nullptr;
    if (!box || (host && host->htmlEditing()))
        return;
    c->edits().commitPending();
    const std::string html = fromStored(box->html).toStdString();
    SourceCodeDialog& dlg = f.form<SourceCodeDialog>();
    dlg.memo->setPlainText(QString::fromStdString(htmlBodyContent(html)));
    if (dialogs().exec(dlg) != QDialog::Accepted)
        return;
    auto edit = c->edits().begin();
    edit.touch(box);
    box->html = withBodyContent(html, dlg.memo->toPlainText().toStdString());
}

void balanceText(MainWindow& f)
{
    DocumentWindow* c = f.activeChild();
    if (!c)
        return;
    c->edits().commitPending();
    std::vector<GraphicTextBox*> boxes;
    std::vector<std::string> texts;
    for (PageObjectBase* o : c->selection().multiSelection())
        if (auto* t = as<GraphicTextBox>(o)) {
            boxes.push_back(t);
            texts.push_back(t->text);
        }
    if (boxes.empty())
        return;
    const std::vector<std::string> balanced = balanceTexts(texts);
    auto edit = c->edits().begin();
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        edit.touch(boxes[i]);
        boxes[i]->text = balanced[i];
    }
}

// The editor of the active window while an HTML box is open in it.
HtmlEditorBridge* openHtmlEditor(MainWindow& f)
{
    DocumentWindow* c = f.activeChild();
    return c ? c->htmlEditor() : nullptr;
}

// "Paragraph Style" lists the editor's styles, last first, the current one checked.
void fillParagraphStyles(MainWindow& f, QMenu* menu)
{
    menu->clear();
    HtmlEditorBridge* editor = openHtmlEditor(f);
    if (!editor)
        return;
    const HtmlEditorState state = editor->state();
    for (qsizetype i = state.paragraphStyles.size() - 1; i >= 0; --i) {
        const QString caption = state.paragraphStyles[i];
        QAction* a = menu->addAction(caption);
        a->setCheckable(true);
        QString shown = caption;
        shown.remove(shown.indexOf(u'&'), shown.contains(u'&') ? 1 : 0);
        a->setChecked(shown == state.paragraphStyle);
        QObject::connect(a, &QAction::triggered, &f, [&f, shown] {
            if (HtmlEditorBridge* e = openHtmlEditor(f))
                e->setParagraphStyle(shown.trimmed());
        });
    }
}

} // namespace

void registerTextCommands(CommandRegistry& r)
{
    r.add("SourceCode1", sourceCode);
    r.add("BalanceTextBoxText1", balanceText);
    r.addFirst("EditCut1", editorClipboard(ClipboardAction::Cut));
    r.addFirst("EditCopy1", editorClipboard(ClipboardAction::Copy));
    r.addFirst("EditPaste1", editorClipboard(ClipboardAction::Paste));
}

void installTextEditing(MainWindow& form)
{
    QObject::connect(&form, &MainWindow::childCreated, &form, [&form](DocumentWindow* child) {
        EditorHost& host = EditorHost::install(*child);
        host.textMode = [] { return editContentMode() == EditContent::Text; };
        host.chooseLink = [&form, child](const QString& current) { return chooseLink(form, child->doc, current); };
        // The palettes show the editor's groups while it is open; the menus follow it.
        auto refresh = [&form] {
            form.palettes().refill();
            form.updateActions();
        };
        QObject::connect(&host, &EditorHost::opened, &form, refresh);
        QObject::connect(&host, &EditorHost::closed, &form, refresh);
    });
    form.addMenuStateSource([&form](MenuState& s) {
        DocumentWindow* c = form.activeChild();
        HtmlEditorBridge* editor = c ? c->htmlEditor() : nullptr;
        s.htmlEditing = editor != nullptr;
        s.htmlTextSelected = editor && editor->state().textSelected;
        // Asked of the clipboard's owner only while the HTML editor, which pastes it, is open.
        s.systemClipboardText = editor && !QGuiApplication::clipboard()->text().isEmpty();
    });
    if (QMenu* styles = form.actions().menu("Style|Paragraph Style"))
        QObject::connect(styles, &QMenu::aboutToShow, &form, [&form, styles] { fillParagraphStyles(form, styles); });
    // Choosing the move tool ends in-place editing.
    if (QAction* move = form.toolsBar()->findChild<QAction*>("tbMove"))
        QObject::connect(move, &QAction::toggled, &form, [&form](bool on) {
            if (!on)
                return;
            for (DocumentWindow* c : form.children())
                if (EditorHost* host = EditorHost::of(*c))
                    host->close();
        });
}

} // namespace brevora
