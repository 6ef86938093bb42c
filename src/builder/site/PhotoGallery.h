#pragma once
// "Make Photo Gallery": a folder of pictures becomes a run of pages made from a master
// page. Picture boxes of the master page marked as gallery boxes receive one picture
// each, page after page, and boxes or linked words marked "next" and "previous" become
// links to the neighbouring pages. The marks are ordinary box fields: the dynamic content
// of a picture box, the hyperlink of a box, the target of a linked-word entry.
#include "imports/ImportContext.h"
#include "model/Document.h"
#include "model/Messenger.h"
#include "model/Progress.h"

#include <string>
#include <vector>

namespace brevora {

struct Preferences;

inline constexpr const char* kGalleryPictureMarker = "<!--ZODEDOZIZPIC-->";
inline constexpr const char* kGalleryNextMarker = "<!--ZODEDOZIZNEXT-->";
inline constexpr const char* kGalleryPreviousMarker = "<!--ZODEDOZIZPREV-->";

inline constexpr const char* kGalleryNeedsMasterQuestion =
    "In order to use the photo gallery feature you need to create at least one master page. After adding "
    "a master page draw one or more picture boxes and then designate the picture boxes as a Photo Gallery "
    "Picture Box (Item >> Photo Gallery Content >> Photo Gallery Picture Box) and then repeat this menu "
    "command. Would you like to add a master page now?.";
inline constexpr const char* kGalleryNoPicturesMessage =
    "There were no valid picture files found in the selected directory";
inline constexpr const char* kGalleryMasterNotFoundMessage = "Could not get to master page.";
inline constexpr const char* kGalleryNoBoxesMessage =
    "There were no picture gallery picture boxes found on the selected master page.";
inline constexpr const char* kGalleryImportFailedMessage =
    "There was an error trying to import one or more of your images. Theses images were skipped.";

// The picture files of a folder (by the decoder table's extensions), in file-name order
// ignoring case.
std::vector<std::string> galleryPictureFiles(const std::string& folder);

// A linked-word entry that links the words with a gallery marker: words + "=" + marker.
std::string galleryLinkEntry(const std::string& words, const char* marker);

struct GalleryRequest {
    int master = 0;            // position in the master page list (masterPagesByNumber)
    std::string folder;        // the photos
    bool linkOriginal = false; // "Create Link To Original Picture"
};

enum class GalleryOutcome { Made, NoPictures, MasterNotFound, NoGalleryBoxes };

struct GalleryResult {
    GalleryOutcome outcome = GalleryOutcome::NoPictures;
    std::vector<PageHeaderList*> pages; // the pages added
    int imported = 0;                   // pictures now in boxes
    bool importFailed = false;          // some were skipped
    std::vector<std::string> skipped;   // the files that could not be imported
};

// Makes the gallery: adds ceiling(pictures / gallery boxes) pages from the master page,
// fills the gallery boxes of every ordinary page in document order with the pictures
// (proxy 0.25 into the store; GIF for EPS files, JPEG for others; the preferences' GIF
// and JPEG settings; automatic alt text; the box no longer follows its master; the
// marker removed; a link to the original file by its name when asked), then turns the
// "next" and "previous" markers of every ordinary page into links to the neighbouring
// ordinary page, or removes them where there is none. A picture that cannot be imported
// leaves its box as it was. Shows its messages and the progress; nothing changes when it
// refuses (no pictures, no such master page, no gallery box on it). `beforeChange` sees
// each box before it changes.
GalleryResult makePhotoGallery(Document& doc, const Preferences& prefs, const std::string& store,
                               const GalleryRequest& request, Progress& progress, Messenger& ui,
                               const BoxChangeHook& beforeChange = {});

} // namespace brevora
