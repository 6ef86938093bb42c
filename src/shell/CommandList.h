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
void registerPageCommands(CommandRegistry& r);      // PageCommands.cpp
void registerPageHtmlCommands(CommandRegistry& r);  // PageHtmlCommands.cpp
void registerBoxHtmlCommands(CommandRegistry& r);   // BoxHtmlCommands.cpp
void registerDocumentSetupCommands(CommandRegistry& r); // DocumentSetupCommands.cpp
void registerPagePaletteCommands(CommandRegistry& r); // PagePalettes.cpp
void registerArrangeCommands(CommandRegistry& r);   // ArrangeCommands.cpp
void registerClipboardCommands(CommandRegistry& r); // ClipboardCommands.cpp
void registerTextCommands(CommandRegistry& r);      // TextCommands.cpp
void registerInsertCommands(CommandRegistry& r);    // InsertCommands.cpp
void registerSpellingCommands(CommandRegistry& r);  // SpellingCommands.cpp
void registerStyleCommands(CommandRegistry& r);     // StyleCommands.cpp
void registerImportBoxCommands(CommandRegistry& r);     // ImportBoxCommands.cpp
void registerImportManagerCommands(CommandRegistry& r); // ImportManagerCommands.cpp
void registerGalleryCommands(CommandRegistry& r);       // GalleryCommands.cpp

class TMainForm;
class TMDIChild;
// The active window with a current page, its open editors and fields written first; null
// without one.
TMDIChild* pageWindow(TMainForm& form);                // PageCommands.cpp
// Gives every document window its in-place editors and feeds the menus what they show.
void installTextEditing(TMainForm& form);           // TextCommands.cpp

// Registers every command of the program.
void registerCommands(CommandRegistry& r);

} // namespace brevora
