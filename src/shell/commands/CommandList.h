#pragma once
// Every file of commands and the function that registers its handlers. A new file of
// commands adds its function here and to registerCommands (CommandList.cpp).
#include "builder/site/SiteCheck.h"
#include "shell/window/CommandRegistry.h"

#include <QImage>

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

class MainWindow;
class DocumentWindow;
class CheckSiteWindow;
struct UploadSettings;
// The active window with a current page, its open editors and fields written first; null
// without one.
DocumentWindow* pageWindow(MainWindow& form);                // PageCommands.cpp
// Gives every document window its in-place editors and feeds the menus what they show.
void installTextEditing(MainWindow& form);           // TextCommands.cpp

// Registers every command of the program.
void registerCommands(CommandRegistry& r);

// Gives the main window its commands, its text editing and what its document windows
// hand to the commands (their builds and dropped files).
void installCommands(MainWindow& form);

// Builds the window's site; true when the build went through.
bool buildWindowSite(MainWindow& form, DocumentWindow* child); // BuildCommands.cpp
// The active window after its site was built, for the commands that build first; null
// without a window, on a master page, or when the build did not go through.
DocumentWindow* builtActiveWindow(MainWindow& form);          // BuildCommands.cpp
// Shows the list of what "Check Site" found in the window's site.
CheckSiteWindow& showSiteProblems(MainWindow& form, DocumentWindow* child,
                                  std::vector<SiteProblem> problems); // BuildCommands.cpp
// Prints the window's built page (building it first when it must be); true when the
// page went to the printer.
bool printPage(MainWindow& form, DocumentWindow* child);       // PreviewCommands.cpp
// The picture "Export Page" saves: the page as drawn, or the Preview tab's view.
QImage exportPicture(DocumentWindow* child);                   // PreviewCommands.cpp
// Shows "Upload Settings" for the window's document filled with settings; on OK the
// values go back into settings, the password into the user's password store and the
// server's connection choices into the settings file. False when cancelled.
bool editUploadSettings(MainWindow& form, DocumentWindow* child, UploadSettings& settings); // UploadCommands.cpp

} // namespace brevora
