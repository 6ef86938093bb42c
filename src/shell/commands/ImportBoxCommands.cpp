// Filling boxes from files: "Get Picture", "Get Media" and "Get Text" (File > Import),
// "Improve Proxy Picture Quality" (Style), the standard tool bar's "Import Content Into
// Box", and files dropped on the canvas.
#include "canvas/DocumentWindow.h"
#include "canvas/EditorHost.h"
#include "imports/ImportCommands.h"
#include "imports/PictureFormats.h"
#include "imports/TextImport.h"
#include "model/StoredText.h"
#include "model/TableBox.h"
#include "shell/commands/CommandList.h"
#include "shell/dialogs/FileDialogs.h"
#include "shell/commands/ImportHooks.h"
#include "shell/window/MainWindow.h"

namespace brevora {

namespace {

constexpr const char* kMediaFilter = "All File Types|*.*|Flash|*.swf|PDF|*.pdf";
constexpr const char* kTextFilter = "All Supported Formats|*.txt;*.rtf|Text|*.txt|Rich Text Format|*.rtf";
constexpr const char* kHtmlSourceFilter =
    "All File Importable File Types|*.HTML;*.HTM;*.PHP;*.ASP;*ASPX|All Files|*.*";

// The window's side of an import, for the page shown.
ImportSession sessionOf(MainWindow& form, DocumentWindow& child)
{
    return ImportSession{child.doc, child.swapFile.toStdString(), child.prefs, *child.currentPage, form.messenger()};
}

// Runs an import into a box of the page shown (null: none) as one edit of the window.
template <class Import>
void importAsEdit(MainWindow& form, DocumentWindow& child, PageObjectBase* box, Import&& import)
{
    ImportSession session = sessionOf(form, child);
    auto edit = child.edits().begin();
    if (box)
        edit.touch(box);
    import(session);
}

void getPictureCommand(MainWindow& f)
{
    DocumentWindow* c = pageWindow(f);
    if (!c)
        return;
    const QString file = askOpenFile(&f, "Get Picture", pictureFileFilter(), QString());
    if (file.isEmpty())
        return;
    auto* table = c->selection().current<TableBox>();
    TableCell* cell = table ? c->selection().currentCell() : nullptr;
    auto* picture = c->selection().current<PictureBox>();
    if (!cell && !picture)
        return;
    importAsEdit(f, *c, cell ? static_cast<PageObjectBase*>(table) : picture, [&](ImportSession& s) {
        if (cell)
            getPicture(s, file.toStdString(), cell->picture, *table, true);
        else
            getPicture(s, file.toStdString(), *picture, *picture, false);
    });
}

void getMediaCommand(MainWindow& f)
{
    DocumentWindow* c = pageWindow(f);
    if (!c)
        return;
    const QString file = askOpenFile(&f, "Get Media", kMediaFilter, QString());
    auto* media = c->selection().current<MediaBox>();
    if (file.isEmpty() || !media)
        return;
    importAsEdit(f, *c, media, [&](ImportSession& s) { getMedia(s, file.toStdString(), *media); });
}

void getTextCommand(MainWindow& f)
{
    DocumentWindow* c = pageWindow(f);
    auto* text = c ? c->selection().current<GraphicTextBox>() : nullptr;
    if (!text)
        return;
    const QString file = askOpenFile(&f, "Get Text", kTextFilter, QString());
    if (file.isEmpty())
        return;
    // An open editor takes the text as if it were typed.
    if (TextEditorBridge* editor = c->textEditor(); editor && editor->box() == text) {
        if (std::optional<std::string> read = readTextForBox(file.toStdString(), f.messenger()))
            editor->replaceText(fromStored(*read));
        return;
    }
    importAsEdit(f, *c, text, [&](ImportSession& s) { getText(s, file.toStdString(), *text); });
}

void improveProxyCommand(MainWindow& f)
{
    DocumentWindow* c = pageWindow(f);
    if (!c)
        return;
    auto* picture = c->selection().current<PictureBox>();
    importAsEdit(f, *c, picture, [&](ImportSession& s) { improveProxyPicture(s, picture); });
}

// "Import HTML Source Code": the file's text becomes the HTML box's source.
void importHtmlSource(MainWindow& f, DocumentWindow& c, HtmlTextBox& box)
{
    const QString file = askOpenFile(&f, "Import HTML Source Code", kHtmlSourceFilter, QString());
    if (file.isEmpty())
        return;
    std::optional<std::string> source = readTextForBox(file.toStdString(), f.messenger());
    if (!source)
        return;
    auto edit = c.edits().begin();
    edit.touch(&box);
    box.html = std::move(*source);
}

// The standard tool bar's "Import Content Into Box": what the selected box takes.
void importContentCommand(MainWindow& f)
{
    DocumentWindow* c = pageWindow(f);
    if (!c)
        return;
    PageObjectBase* box = c->selectedItem();
    if (c->selection().currentCell() || as<PictureBox>(box))
        getPictureCommand(f);
    else if (auto* html = as<HtmlTextBox>(box))
        c->htmlEditor() ? void(f.runCommand("InsertPicture1")) : importHtmlSource(f, *c, *html);
    else if (as<GraphicTextBox>(box))
        getTextCommand(f);
}

} // namespace

void dropFilesOnCanvas(MainWindow& form, DocumentWindow& child, const QStringList& files, QPoint canvas)
{
    if (files.isEmpty() || !child.currentPage)
        return;
    child.edits().commitPending();
    std::vector<std::string> paths;
    for (const QString& file : files)
        paths.push_back(file.toStdString());
    ImportSession s = sessionOf(form, child);
    PageObjectBase* box = dropFiles(s, paths, canvas.x(), canvas.y(), child.zoom);
    if (!box)
        return;
    child.edits().begin().created(box, child.currentPage);
    child.selectObject(box);
    const DropKind kind = dropKindFor(paths.front());
    if (kind != DropKind::Media)
        emit child.toolRequested(ToolKind::Edit);
    // A text file's box opens in the text editor, holding the file's text.
    if (auto* text = as<GraphicTextBox>(box); text && kind == DropKind::Text)
        if (EditorHost* host = EditorHost::of(child))
            host->openTextEditor(*text);
}

void registerImportBoxCommands(CommandRegistry& r)
{
    r.add("GetPicture1", getPictureCommand);
    r.add("GetMedia1", getMediaCommand);
    r.add("GetText1", getTextCommand);
    r.add("ImproveProxyPictureQuality1", improveProxyCommand);
    r.add("tbImport", importContentCommand);
}

} // namespace brevora
