// The photo gallery and dynamic content: the File menu's "Make Photo Gallery", the Item
// menu's "Photo Gallery Content" items and "Dynamic Content".
#include "builder/site/PhotoGallery.h"
#include "canvas/DocumentWindow.h"
#include "canvas/DialogRunner.h"
#include "model/Messenger.h"
#include "model/PageOperations.h"
#include "model/Pages.h"
#include "model/StoredText.h"
#include "model/TableBox.h"
#include "shell/commands/CommandList.h"
#include "shell/dialogs/DynamicContentDialog.h"
#include "shell/commands/ImportHooks.h"
#include "shell/window/MainWindow.h"
#include "shell/dialogs/PhotoGalleryDialog.h"
#include "shell/window/StatusWindow.h"

namespace brevora {

namespace {

// Make Photo Gallery needs at least one master page. Without one it offers to run Add Master Page
// and stops either way, so a gallery is never made in the same run.
void makePhotoGalleryCommand(MainWindow& f)
{
    DocumentWindow* c = f.activeChild();
    if (!c)
        return;
    // Any pending edit is committed before the master list is read and the gallery's own edit
    // begins.
    c->edits().commitPending();
    const std::vector<PageHeaderList*> masters = masterPagesByNumber(c->doc);
    if (masters.empty()) {
        if (f.messenger().ask("Brevora", kGalleryNeedsMasterQuestion, MessageIcon::Information) == Answer::Yes)
            f.runCommand("AddMasterPage1");
        return;
    }
    QStringList names;
    for (const PageHeaderList* m : masters)
        names << fromStored(pageListName(*m));
    // The wizard lists the master pages by name, in the order masterPagesByNumber returns them.
    auto& wizard = f.form<PhotoGalleryDialog>();
    wizard.setup(names, f.messenger());
    if (dialogs().exec(wizard) != QDialog::Accepted)
        return;
    const GalleryRequest request{wizard.masterIndex(), wizard.folder().toStdString(), wizard.linkOriginal()};

    // The window cannot close while makePhotoGallery runs. Each box it places is touched in the
    // edit, with its page, through the callback.
    CloseBlock block(*c);
    auto edit = c->edits().begin();
    const GalleryResult result =
        makePhotoGallery(c->doc, c->prefs, c->swapFile.toStdString(), request, *f.statusWindow, f.messenger(),
                                  [&](PageHeaderList& page, PageObjectBase& box) { edit.touch(&box, &page); });
    // Every page in the result is touched, the whole canvas is repainted and the edit is
    // committed. pagesChanged is emitted only when pages were made.
    for (PageHeaderList* page : result.pages)
        edit.touchPage(page);
    edit.repaintAll();
    edit.commit();
    if (!result.pages.empty())
        emit c->pagesChanged();
}

// Toggles a gallery marker as the selected picture box's dynamic content.
void galleryPictureBox(MainWindow& f)
{
    DocumentWindow* c = f.activeChild();
    auto* picture = c ? c->selection().current<PictureBox>() : nullptr;
    if (!picture)
        return;
    c->edits().commitPending();
    auto edit = c->edits().begin();
    edit.touch(picture);
    // This is a toggle. A box whose dynamic content is the gallery marker has it cleared, and any
    // other content, empty or not, is replaced by the marker.
    picture->dynContent = picture->dynContent == kGalleryPictureMarker ? "" : kGalleryPictureMarker;
}

// The words selected in the open text box editor, or null without a selection there.
GraphicTextBox* editedWords(DocumentWindow& c, std::string& words)
{
    TextEditorBridge* editor = c.textEditor();
    if (!editor || !editor->box())
        return nullptr;
    words = editor->selectedText().toStdString();
    // An editor with nothing selected gives an empty string and so null, which makes galleryLink
    // fall back to the selected box.
    return words.empty() ? nullptr : editor->box();
}

// With words selected in the text box editor, links them with the marker; otherwise
// toggles the marker as the selected box's hyperlink.
void galleryLink(MainWindow& f, const char* marker)
{
    DocumentWindow* c = f.activeChild();
    if (!c)
        return;
    std::string words;
    if (GraphicTextBox* text = editedWords(*c, words)) {
        auto edit = c->edits().begin();
        edit.touch(text);
        // In the editor each run appends another link entry for the words rather than toggling,
        // and the box's href is set to the marker as well.
        text->linkList.push_back(galleryLinkEntry(words, marker));
        text->href = marker;
        return;
    }
    PageObjectBase* box = c->selectedItem();
    if (!box)
        return;
    c->edits().commitPending();
    auto edit = c->edits().begin();
    edit.touch(box);
    // Same toggle as the picture marker: the box's own href is cleared when it equals this marker
    // and set to it otherwise.
    box->href = box->href == marker ? "" : marker;
}

void dynamicContent(MainWindow& f)
{
    DocumentWindow* c = f.activeChild();
    PageObjectBase* box = c ? c->selectedItem() : nullptr;
    if (!box)
        return;
    c->edits().commitPending();
    // For a table box, the selection's current cell, if any, is edited under kDynamicCellKind
    // instead of the table's own type. When no tags exist for that kind, the command does nothing.
    TableCell* cell = as<TableBox>(box) ? c->selection().currentCell() : nullptr;
    const std::optional<DynamicContentTags> tags = dynamicContentTags(cell ? kDynamicCellKind : box->objType);
    if (!tags)
        return;
    // content is a reference, so the assignment at the end writes straight into the cell or the
    // box.
    std::string& content = cell ? cell->dynContent : box->dynContent;
    auto& dialog = f.form<DynamicContentDialog>();
    dialog.setup(*tags, fromStored(content));
    if (dialogs().exec(dialog) != QDialog::Accepted)
        return;
    // Unchanged text is no edit, whatever its line ends were.
    QString before = fromStored(content);
    // The stored text is brought to CRLF line ends before comparing. Each "\r\n" first becomes
    // "\n" so it is not doubled, then every "\n" becomes "\r\n". For example, "a\r\nb\nc" becomes
    // "a\r\nb\r\nc".
    if (dialog.markup() == before.replace("\r\n", "\n").replace("\n", "\r\n"))
        return;
    auto edit = c->edits().begin();
    // The box is touched even when only a cell's content changes.
    edit.touch(box);
    content = dialog.markup().toStdString();
}

} // namespace

void registerGalleryCommands(CommandRegistry& r)
{
    r.add("MakePhotoGallery1", makePhotoGalleryCommand);
    r.add("PhotoGalleryPictureBox1", galleryPictureBox);
    r.add("PhotoGalleryNextLink1", [](MainWindow& f) { galleryLink(f, kGalleryNextMarker); });
    r.add("PhotoGalleryPreviousLink1", [](MainWindow& f) { galleryLink(f, kGalleryPreviousMarker); });
    r.add("DynamicContent1", dynamicContent);
}

} // namespace brevora
