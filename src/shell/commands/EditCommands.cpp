// The Edit menu's commands on boxes: Undo and Delete. A focused text control takes both
// first.
#include "canvas/DocumentWindow.h"
#include "canvas/TextFocus.h"
#include "shell/commands/CommandList.h"
#include "shell/window/MainWindow.h"

namespace brevora {

void registerEditCommands(CommandRegistry& r)
{
    r.add("EditUndo1", [](MainWindow& f) {
        if (editFocusedText(QKeySequence::Undo))
            return;
        if (DocumentWindow* c = f.activeChild())
            c->edits().undo();
    });
    r.add("EditDelete1", [](MainWindow& f) {
        if (editFocusedText(QKeySequence::Delete))
            return;
        DocumentWindow* c = f.activeChild();
        if (c && c->selectedItem() && !c->selection().hasMulti())
            c->deleteSelected();
    });
}

} // namespace brevora
