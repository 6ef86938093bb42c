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
    registerImportBoxCommands(r);
    registerImportManagerCommands(r);
    registerGalleryCommands(r);
}

} // namespace brevora
