// The Edit menu's commands on boxes: Undo and Delete. A focused text control takes both
// first.
#include "canvas/ChildWin.h"
#include "canvas/TextFocus.h"
#include "shell/CommandList.h"
#include "shell/MainForm.h"

namespace brevora {

void registerEditCommands(CommandRegistry& r)
{
    r.add("EditUndo1", [](TMainForm& f) {
        if (editFocusedText(QKeySequence::Undo))
            return;
        if (TMDIChild* c = f.activeChild())
            c->edits().undo();
    });
    r.add("EditDelete1", [](TMainForm& f) {
        if (editFocusedText(QKeySequence::Delete))
            return;
        TMDIChild* c = f.activeChild();
        if (c && c->selectedItem() && !c->selection().hasMulti())
            c->deleteSelected();
    });
}

} // namespace brevora
