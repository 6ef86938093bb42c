// The Item and Style menus' commands that arrange boxes: the six aligns, the stacking
// order, Lock, Duplicate and the four picture fits.
#include "canvas/DocumentWindow.h"
#include "canvas/PicturePreview.h"
#include "model/Arrange.h"
#include "model/PageObjects.h"
#include "model/UniqueIds.h"
#include "shell/commands/CommandList.h"
#include "shell/window/MainWindow.h"

#include <QApplication>

namespace brevora {

namespace {

// The active window with a selection on its current page, or null.
DocumentWindow* withSelection(MainWindow& f)
{
    DocumentWindow* c = f.activeChild();
    // The checks run in order, so selectedItem() is asked only of a window that exists and has a
    // current page.
    return c && c->currentPage && c->selectedItem() ? c : nullptr;
}

void align(MainWindow& f, AlignMode mode)
{
    DocumentWindow* c = withSelection(f);
    // Aligning needs several boxes: with one box or none the command returns before any edit is
    // opened.
    if (!c || !c->selection().hasMulti())
        return;
    const std::vector<PageObjectBase*> boxes = c->selection().multiSelection();
    // Every box is touched in the edit before alignBoxes moves any of them; touching comes before
    // changing.
    auto edit = c->edits().begin();
    for (PageObjectBase* o : boxes)
        edit.touch(o);
    alignBoxes(boxes, mode);
}

void restackSelected(MainWindow& f, StackMove move)
{
    DocumentWindow* c = withSelection(f);
    if (!c)
        return;
    // restack reports separately whether to beep and whether the order changed. Only a change
    // opens an edit, and that edit records the whole page rather than the box.
    const StackResult result = restack(*c->currentPage, *c->selectedItem(), move);
    if (result.beep)
        QApplication::beep();
    if (result.changed)
        c->edits().begin().touchPage();
}

void toggleLock(MainWindow& f)
{
    DocumentWindow* c = withSelection(f);
    if (!c)
        return;
    // Locking changes how the pointer treats the box, not the box: a copy of a master item
    // keeps following its master.
    auto edit = c->edits().begin();
    // The page, not the box, is recorded, and before the flag flips.
    edit.touchPage();
    c->selectedItem()->locked = !c->selectedItem()->locked;
}

void duplicate(MainWindow& f)
{
    DocumentWindow* c = withSelection(f);
    if (!c)
        return;
    // Pending edits are committed first, so the copy is taken from the box as it now stands.
    c->edits().commitPending();
    UniqueIds ids(c->doc);
    PageObjectBase* copy = placeCopy(*c->selectedItem(), *c->currentPage, ids);
    // placeCopy may give no copy; then nothing is moved, recorded or selected.
    if (!copy)
        return;
    // The copy lies 10 units right and down from its source, so a box at (100, 50) is copied to
    // (110, 60). The creation is recorded after this move.
    copy->bBoxL += 10;
    copy->bBoxT += 10;
    c->edits().begin().created(copy);
    c->selectObject(copy);
}

// Runs a fit on the current picture (a picture box's or the current cell's).
void fitPicture(MainWindow& f, bool (*fit)(PictureBox&))
{
    DocumentWindow* c = withSelection(f);
    if (!c)
        return;
    const PlacedPicture current = currentPicture(*c);
    if (!current.picture)
        return;
    auto edit = c->edits().begin();
    // The edit records current.owner, not the picture itself.
    edit.touch(current.owner);
    fit(*current.picture);
}

void fitBox(MainWindow& f)
{
    DocumentWindow* c = withSelection(f);
    auto* box = c ? as<PictureBox>(c->selectedItem()) : nullptr;
    if (!box)
        return;
    // The fit is tried on a copy first. When it reports no change, the real box is left alone and
    // no edit is opened; otherwise the box is captured and touched before the same fit runs on it.
    PictureBox fitted = *box;
    if (!fitBoxToPicture(fitted))
        return;
    auto edit = c->edits().begin();
    edit.capture(box);
    edit.touch(box);
    fitBoxToPicture(*box);
}

} // namespace

void registerArrangeCommands(CommandRegistry& r)
{
    const std::pair<const char*, AlignMode> aligns[] = {
        {"AlignTopEdges1", AlignMode::Top},   {"AlignMiddle1", AlignMode::Middle},
        {"AlignBottomEdges1", AlignMode::Bottom}, {"AlignLeftEdges1", AlignMode::Left},
        {"AlignCenter1", AlignMode::Centre},  {"AlignRightEdges1", AlignMode::Right},
    };
    // Each lambda captures its mode by value, so every registered command keeps its own.
    for (const auto& [name, mode] : aligns)
        r.add(name, [mode](MainWindow& f) { align(f, mode); });
    const std::pair<const char*, StackMove> stacking[] = {
        {"BringToFront1", StackMove::ToFront},
        {"SendToBack1", StackMove::ToBack},
        {"BringForward1", StackMove::Forward},
        {"SendBackward1", StackMove::Backward},
    };
    for (const auto& [name, move] : stacking)
        r.add(name, [move](MainWindow& f) { restackSelected(f, move); });
    r.add("Lock1", toggleLock);
    r.add("Duplicate1", duplicate);
    r.add("CenterPicture1", [](MainWindow& f) { fitPicture(f, centrePicture); });
    r.add("FitPictureToBox1", [](MainWindow& f) { fitPicture(f, fitPictureToBox); });
    r.add("FitPictureToBoxProportional1", [](MainWindow& f) { fitPicture(f, fitPictureToBoxProportional); });
    r.add("FitBoxToPicture1", fitBox);
}

} // namespace brevora
