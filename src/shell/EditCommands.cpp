// The Edit menu's commands on boxes: Undo and Delete.
#include "canvas/ChildWin.h"
#include "shell/CommandList.h"
#include "shell/MainForm.h"

namespace brevora {

void registerEditCommands(CommandRegistry& r)
{
    r.add("EditUndo1", [](TMainForm& f) {
        if (TMDIChild* c = f.activeChild())
            c->edits().undo();
    });
    r.add("EditDelete1", [](TMainForm& f) {
        TMDIChild* c = f.activeChild();
        if (c && c->selectedItem() && !c->selection().hasMulti())
            c->deleteSelected();
    });
}

} // namespace brevora
