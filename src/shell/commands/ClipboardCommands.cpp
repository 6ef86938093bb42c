// The Edit menu's clipboard commands. Boxes go to the internal clipboard, never to the
// system's: Copy takes a copy of the selected box with the pictures it shows, Paste makes
// a new box from it (or, with the edit tool on a picture box, hands over only the
// picture), and Cut only ever cuts text. A focused text control takes all three first.
#include "canvas/DocumentWindow.h"
#include "canvas/TextFocus.h"
#include "model/Arrange.h"
#include "model/PageObjects.h"
#include "model/UniqueIds.h"
#include "shell/window/ClipboardOrigin.h"
#include "shell/commands/CommandList.h"
#include "shell/window/MainWindow.h"

#include <algorithm>

namespace brevora {

namespace {

// The clipboard holder for boxes of the kind, or -1.
int holderFor(const MainWindow& f, std::int32_t kind)
{
    for (std::size_t i = 0; i < f.clipboardHolders.size(); ++i)
        if (f.clipboardHolders[i] && f.clipboardHolders[i]->objType == kind)
            return int(i);
    return -1;
}

void copyBox(MainWindow& f)
{
    DocumentWindow* c = f.activeChild();
    const PageObjectBase* box = c ? c->selectedItem() : nullptr;
    const int holder = box ? holderFor(f, box->objType) : -1;
    if (holder < 0)
        return;
    c->edits().commitPending();
    PageObjectBase& kept = *f.clipboardHolders[std::size_t(holder)];
    assignObject(kept, *box);
    kept.masterObject = nullptr; // the clipboard outlives the document the link points into
    f.clipboardCurrent = holder;
    auto& origin = f.form<ClipboardOrigin>();
    origin.source = c;
    origin.pictures = readBoxPictures(*box, c->swapFile.toStdString(), c->messenger());
}

// A copy pasted where a box of the page already lies (its original, or an earlier paste)
// moves down and to the right by step until it lies on none, so that it can be seen.
void stepAsideFromTwins(PageObjectBase& pasted, const PageHeaderList& page, int step)
{
    auto covered = [&] {
        for (const PageObjectBase* o : page.objects)
            if (o != &pasted && o->objType != kGuide && o->bBoxL == pasted.bBoxL && o->bBoxT == pasted.bBoxT)
                return true;
        return false;
    };
    for (int tries = 0; tries < 1000 && covered(); ++tries) {
        pasted.bBoxL += step;
        pasted.bBoxT += step;
    }
}

void pasteBox(MainWindow& f)
{
    DocumentWindow* c = f.activeChild();
    if (!c || !c->currentPage || f.clipboardCurrent < 0
        || std::size_t(f.clipboardCurrent) >= f.clipboardHolders.size())
        return;
    const PageObjectBase* held = f.clipboardHolders[std::size_t(f.clipboardCurrent)].get();
    if (!held)
        return;
    c->edits().commitPending();
    const ClipboardOrigin& origin = f.form<ClipboardOrigin>();
    std::unique_ptr<PageObjectBase> box = copyObject(*held);
    UniqueIds ids(c->doc);
    adoptPictures(*box, origin.source == c, origin.pictures, c->swapFile.toStdString(), ids, c->messenger());
    // With the edit tool on a picture box, a copied picture box gives only its picture.
    auto* target = as<PictureBox>(c->selectedItem());
    if (c->tool() == ToolKind::Edit && target && box->objType == kPictureBox) {
        auto edit = c->edits().begin();
        edit.touch(target);
        takePicture(*target, static_cast<const PictureBox&>(*box));
        return;
    }
    PageObjectBase* pasted = placeCopy(*box, *c->currentPage, ids);
    if (!pasted)
        return;
    stepAsideFromTwins(*pasted, *c->currentPage, 10 * std::max(1, c->prefs.nudge));
    keepInsideBitmap(*pasted, c->pageBitmap.width(), c->pageBitmap.height());
    c->edits().begin().created(pasted);
    c->selectObject(pasted);
}

} // namespace

void registerClipboardCommands(CommandRegistry& r)
{
    r.add("EditCopy1", [](MainWindow& f) {
        if (!editFocusedText(QKeySequence::Copy))
            copyBox(f);
    });
    r.add("EditPaste1", [](MainWindow& f) {
        if (!editFocusedText(QKeySequence::Paste))
            pasteBox(f);
    });
    r.add("EditCut1", [](MainWindow&) { editFocusedText(QKeySequence::Cut); });
}

} // namespace brevora
