/*
 * Collects every command file's handlers into the main window's registry and ties each document
 * window to the commands. A window's build hook runs buildWindowSite, its dropped files go to
 * dropFilesOnCanvas, and an opened document goes through reImportOnOpen. The childCreated
 * connection only sees windows created after installCommands runs.
 */
#include "shell/commands/CommandList.h"

#include "canvas/DocumentWindow.h"
#include "shell/commands/ImportHooks.h"
#include "shell/window/MainWindow.h"

namespace brevora {

void registerCommands(CommandRegistry& r)
{
    registerFileCommands(r);
    registerDocumentCommands(r);
    registerBuildCommands(r);
    registerUploadCommands(r);
    registerPreviewCommands(r);
    registerEditCommands(r);
    registerViewCommands(r);
    registerWindowCommands(r);
    registerArrangeCommands(r);
    registerClipboardCommands(r);
    registerTextCommands(r);
    registerInsertCommands(r);
    registerSpellingCommands(r);
    registerPageCommands(r);
    registerPageHtmlCommands(r);
    registerBoxHtmlCommands(r);
    registerDocumentSetupCommands(r);
    registerPagePaletteCommands(r);
    registerStyleCommands(r);
    registerImportBoxCommands(r);
    registerImportManagerCommands(r);
    registerGalleryCommands(r);
}

void installCommands(MainWindow& form)
{
    registerCommands(form.commands());
    installTextEditing(form);
    QObject::connect(&form, &MainWindow::childCreated, &form, [&form](DocumentWindow* child) {
        child->setBuildHook([&form, child] { return buildWindowSite(form, child); });
        child->dropFiles = [&form, child](const QStringList& files, QPoint at) {
            dropFilesOnCanvas(form, *child, files, at);
        };
    });
    QObject::connect(&form, &MainWindow::documentOpened, &form,
                     [&form](DocumentWindow* child) { reImportOnOpen(form, *child); });
    // updateActions runs last, once every handler is registered.
    form.updateActions();
}

} // namespace brevora
