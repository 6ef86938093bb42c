/*
 * Fills the registry by calling every command file's register function in a fixed order. Because a
 * later add of a name replaces an earlier one, a name registered by two files keeps the handler of
 * the file called later.
 */
#include "shell/CommandList.h"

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

} // namespace brevora
