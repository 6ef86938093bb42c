// The File menu's New, Close and Exit.
#include "canvas/DocumentWindow.h"
#include "model/Messenger.h"
#include "model/ObjectId.h"
#include "model/Pages.h"
#include "canvas/DialogRunner.h"
#include "shell/window/BottomPanel.h"
#include "shell/commands/CommandList.h"
#include "shell/palettes/Palette.h"
#include "shell/dialogs/DocumentSetupDialog.h"
#include "shell/window/MainWindow.h"
#include "shell/dialogs/WelcomeDialog.h"
#include "storage/DocumentFile.h"

#include <QDir>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTimer>

namespace brevora {

namespace {

// New presets the setup dialog with the preferences' default page width and height. A document is
// made only when the dialog is accepted and documentSizeAccepted passes the chosen size; either
// refusal returns with nothing made.
void fileNew(MainWindow& f)
{
    DocumentSetupDialog& setup = *f.documentSetupDialog;
    setup.preset(f.prefs.defPageW, f.prefs.defPageH);
    if (dialogs().exec(setup) != QDialog::Accepted)
        return;
    const int w = setup.pageWidth(), h = setup.pageHeight();
    if (!documentSizeAccepted(w, h, f.messenger()))
        return;
    f.newDocument(w, h, setup.siteFolder(), setup.resourceMode());
}

void fileClose(MainWindow& f)
{
    // The MDI area's active sub-window is closed first. Without one, the active child's parent
    // widget is closed, but only when it is a QMdiSubWindow.
    if (QMdiSubWindow* sub = f.mdiArea()->activeSubWindow())
        sub->close();
    else if (DocumentWindow* c = f.activeChild())
        if (auto* sub2 = qobject_cast<QMdiSubWindow*>(c->parentWidget()))
            sub2->close();
}

} // namespace

void registerFileCommands(CommandRegistry& r)
{
    r.add("FileNew1", fileNew);
    r.add("FileClose1", fileClose);
    // Exit closes the main window itself, not only the active document.
    r.add("FileExit1", [](MainWindow& f) { f.close(); });
}

} // namespace brevora
