// The File menu's Open, Save, Save As and the recent documents.
#include "shell/commands/CommandList.h"
#include "shell/window/ActionRegistry.h"
#include "shell/window/MainWindow.h"

#include <QAction>

namespace brevora {

namespace {

void openRecent(MainWindow& f, int index)
{
    // Recent slot index 0 is the action "Doc1". The path lives in the action's data, and a missing
    // action or empty path opens nothing.
    QAction* a = f.actions().action("Doc" + QString::number(index + 1));
    const QString path = a ? a->data().toString() : QString();
    if (!path.isEmpty())
        f.openDocument(path);
}

} // namespace

void registerDocumentCommands(CommandRegistry& r)
{
    r.add("FileOpen1", [](MainWindow& f) {
        const QString path = f.chooseOpenName();
        // An empty name from the chooser opens nothing.
        if (!path.isEmpty())
            f.openDocument(path);
    });
    r.add("FileSave1", [](MainWindow& f) {
        if (DocumentWindow* c = f.activeChild())
            f.saveDocument(c);
    });
    r.add("FileSaveAs1", [](MainWindow& f) {
        if (DocumentWindow* c = f.activeChild())
            f.saveDocumentAs(c);
    });
    // Five recent slots, Doc1 to Doc5, each handler capturing its own index.
    for (int i = 0; i < 5; ++i)
        r.add("Doc" + QString::number(i + 1), [i](MainWindow& f) { openRecent(f, i); });
}

} // namespace brevora
