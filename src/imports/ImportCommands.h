#pragma once
// The import commands of the main window and the canvas, headless: "Get
// Picture", "Get Media", "Get Text", "Improve Proxy Picture Quality" and
// dropping files on the canvas. They change the box they are given and mark
// nothing: the desktop program runs the file dialogs, takes the box into its
// edit, calls these and commits the edit, which marks the page and the
// document, repaints and refreshes the palettes.
#include "imports/ImportContext.h"
#include "model/Document.h"
#include "model/Pages.h"
#include "model/OtherObjects.h"
#include "model/PictureBox.h"
#include "model/GraphicTextBox.h"
#include "settings/Preferences.h"

#include <string>
#include <vector>

namespace brevora {

// The document window's side of an import command.
struct ImportSession {
    Document& document;
    std::string storePath;                // the document's working picture store
    const Preferences& preferences;  // the document window's copy
    PageHeaderList& currentPage;
    Messenger& ui;
};

inline constexpr const char* kGetPictureFailedMessage = "Get Picture Failed";
inline constexpr const char* kNoPictureMessage = "No picture loaded in box";
inline constexpr const char* kOriginalMissingMessage = "Original picture can not be found";
inline constexpr const char* kFullSampleRateMessage = "Picture already at 100% sample rate";
inline constexpr const char* kCouldNotResampleMessage = "Could not resample image";

// Get Picture into `record`: the selected picture box itself, or the picture
// of the selected table cell (then `box` is the table). Imports with proxy
// 0.25 as a first import, publishes EPS as GIF and others as JPEG, copies
// the preferences' GIF and JPEG defaults and bilinear choice, sets the alt
// text of a picture box from the file name when autoAltText is 1, and
// detaches the box from its master's settings. Failure shows "Get Picture
// Failed".
bool getPicture(ImportSession& session, const std::string& file, PictureBox& record,
                PageObjectBase& box, bool isCell);

// The publish format of a picture imported from the file: GIF for an EPS file
// (its extension, trimmed, in upper case), JPEG for every other.
std::int32_t publishFormatFor(const std::string& file);

// Copies the preferences' GIF colours, dither, palette and compression, JPEG
// quality and bilinear choice into the record.
void copyBuildDefaults(PictureBox& record, const Preferences& preferences);

// The alt text autoAltText gives: the file name without folder and without
// its last four characters ("Sunset.jpg" -> "Sunset", "a.jpeg" -> "a.").
std::string autoAltTextFor(const std::string& file);

// True when "Improve Proxy Picture Quality" has something to do: the box has
// a picture file stored below full size.
bool canImproveProxy(const PictureBox& box);

// Improve Proxy Picture Quality on the selected picture box (null when none
// is selected): re-imports the source at the picture factor + 0.25, keeping
// the box's settings.
bool improveProxyPicture(ImportSession& session, PictureBox* box);

// Get Media into the selected media box.
bool getMedia(ImportSession& session, const std::string& file, MediaBox& box);

// Get Text into a graphic text box that has no open editor (the desktop
// program puts readTextForBox's text into the editor when one is open).
bool getText(ImportSession& session, const std::string& file, GraphicTextBox& box);

enum class DropKind { Picture, Text, Media };

// What a file dropped on the canvas becomes: ".BMP" and ".JPG" a picture
// box, ".TXT" a graphic text box, anything else a media box.
DropKind dropKindFor(const std::string& file);

// Drops files on the current page at (x, y), in zoomed window pixels at zoom
// `zoom`: only the first file counts. Creates a 100 x 100 box of the right
// kind there (with a new Object ID) and fills it, and returns the new box for
// the canvas to take into its edit and select (the Edit Content tool for
// pictures and text), or null when no file was given or a text file cannot
// be read.
PageObjectBase* dropFiles(ImportSession& session, const std::vector<std::string>& files, double x,
                          double y, double zoom);

} // namespace brevora
