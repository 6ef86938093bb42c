// The Insert menu, "Indent" and the Item menu's "Table" submenu: commands on the HTML box
// open in its editor, at the editor's caret. Without an open editor they do nothing.
#include "canvas/DocumentWindow.h"
#include "canvas/TableSetupDialog.h"
#include "model/Messenger.h"
#include "shell/commands/CommandList.h"
#include "shell/window/MainWindow.h"

namespace brevora {

namespace {

// A command on the open HTML editor of the active window.
CommandHandler onEditor(std::function<void(MainWindow&, HtmlEditorBridge&)> f)
{
    // The editor is looked up each time the command runs, not at registration. Without an active
    // window or an open HTML editor, the wrapped function is never called.
    return [f](MainWindow& form) {
        DocumentWindow* c = form.activeChild();
        if (HtmlEditorBridge* editor = c ? c->htmlEditor() : nullptr)
            f(form, *editor);
    };
}

// The item is captured by value, so each registered handler keeps its own HtmlInsert.
CommandHandler insertItem(HtmlInsert item)
{
    return onEditor([item](MainWindow&, HtmlEditorBridge& e) { e.insertItem(item); });
}

CommandHandler tableCommand(HtmlTableCommand command)
{
    return onEditor([command](MainWindow&, HtmlEditorBridge& e) { e.tableCommand(command); });
}

// "Insert HTML" and "Insert Comment" ask for their text; Cancel inserts nothing, as an
// empty answer does.
CommandHandler insertAsked(const char* caption, void (HtmlEditorBridge::*insert)(const QString&))
{
    // The member pointer picks insertHtml or insertComment, so both commands share this one
    // prompt-and-insert lambda.
    return onEditor([caption, insert](MainWindow& f, HtmlEditorBridge& e) {
        const std::optional<std::string> text = f.messenger().input(caption, "", "");
        if (text && !text->empty())
            (e.*insert)(QString::fromStdString(*text));
    });
}

struct ItemRow {
    const char* action;
    HtmlInsert item;
};

// Each row ties a command name to the HtmlInsert it inserts. Registration loops over this table,
// so a new item needs only a new row here.
constexpr ItemRow kItems[] = {
    {"InsertHorizontalLine1", HtmlInsert::HorizontalLine},
    {"InsertButton1", HtmlInsert::Button},
    {"InsertCheckBox1", HtmlInsert::CheckBox},
    {"InsertDropDownBox1", HtmlInsert::DropDownBox},
    {"InsertListBox1", HtmlInsert::ListBox},
    {"InsertRadioButton1", HtmlInsert::RadioButton},
    {"InsertTextArea1", HtmlInsert::TextArea},
    {"InsertTextField1", HtmlInsert::TextField},
    {"InsertIframe1", HtmlInsert::Iframe},
    {"InsertMarquee1", HtmlInsert::Marquee},
    {"InsertLineBreak1", HtmlInsert::LineBreak},
    {"InsertNoBreakSpace1", HtmlInsert::NoBreakSpace},
};

struct TableRow {
    const char* action;
    HtmlTableCommand command;
};

// Each row ties a Table submenu command name to the HtmlTableCommand run on the editor's table,
// registered in a loop like kItems.
constexpr TableRow kTableCommands[] = {
    {"TableInsertRows1", HtmlTableCommand::InsertRows},
    {"TableInsertColumns1", HtmlTableCommand::InsertColumns},
    {"TableInsertCell1", HtmlTableCommand::InsertCell},
    {"TableDeleteRow1", HtmlTableCommand::DeleteRow},
    {"TableDeleteColumn1", HtmlTableCommand::DeleteColumn},
    {"TableDeleteCell1", HtmlTableCommand::DeleteCell},
    {"TableMergeCells1", HtmlTableCommand::MergeCells},
    {"TableSplitCells1", HtmlTableCommand::SplitCells},
};

} // namespace

void registerInsertCommands(CommandRegistry& r)
{
    for (const ItemRow& row : kItems)
        r.add(row.action, insertItem(row.item));
    // Picture, hyperlink and object run their editor dialogs at the caret, with no dialog of their
    // own here.
    r.add("InsertPicture1", onEditor([](MainWindow&, HtmlEditorBridge& e) { e.pictureProperties(); }));
    r.add("InsertHyperlink1", onEditor([](MainWindow&, HtmlEditorBridge& e) { e.hyperlinkProperties(); }));
    r.add("InsertObject1", onEditor([](MainWindow&, HtmlEditorBridge& e) { e.insertObject(); }));
    r.add("InsertTable1", onEditor([](MainWindow& f, HtmlEditorBridge& e) {
              // Without an answer from the table setup, nothing is inserted. Otherwise the size's
              // height is passed first and its width second, with false as the last argument.
              if (const std::optional<QSize> size = askTableSetup(&f, f.messenger()))
                  e.insertTable(size->height(), size->width(), false);
          }));
    r.add("InsertHTML1", insertAsked("Insert HTML", &HtmlEditorBridge::insertHtml));
    r.add("InsertComment1", insertAsked("Insert Comment", &HtmlEditorBridge::insertComment));
    // true increases the indent and false decreases it.
    r.add("IndentIncrease1", onEditor([](MainWindow&, HtmlEditorBridge& e) { e.indent(true); }));
    r.add("IndentDecrease1", onEditor([](MainWindow&, HtmlEditorBridge& e) { e.indent(false); }));
    for (const TableRow& row : kTableCommands)
        r.add(row.action, tableCommand(row.command));
    r.add("TableProperties1", onEditor([](MainWindow&, HtmlEditorBridge& e) { e.tableProperties(); }));
    r.add("CellProperties1", onEditor([](MainWindow&, HtmlEditorBridge& e) { e.cellProperties(); }));
}

} // namespace brevora
