#pragma once
// Every file of commands and the function that registers its handlers. A new file of
// commands adds its function here and to registerCommands (CommandList.cpp).
#include "shell/CommandRegistry.h"

namespace brevora {

void registerFileCommands(CommandRegistry& r);      // FileCommands.cpp
void registerDocumentCommands(CommandRegistry& r);  // DocumentFiles.cpp
void registerBuildCommands(CommandRegistry& r);     // BuildCommands.cpp
void registerUploadCommands(CommandRegistry& r);    // UploadCommands.cpp
void registerPreviewCommands(CommandRegistry& r);   // PreviewCommands.cpp
void registerEditCommands(CommandRegistry& r);      // EditCommands.cpp
void registerViewCommands(CommandRegistry& r);      // ViewCommands.cpp
void registerWindowCommands(CommandRegistry& r);    // WindowCommands.cpp
void registerImportBoxCommands(CommandRegistry& r);     // ImportBoxCommands.cpp
void registerImportManagerCommands(CommandRegistry& r); // ImportManagerCommands.cpp
void registerGalleryCommands(CommandRegistry& r);       // GalleryCommands.cpp

// Registers every command of the program.
void registerCommands(CommandRegistry& r);

} // namespace brevora
