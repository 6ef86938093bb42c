#pragma once
// What the enabling rules of the main window's menus look at, gathered from the active
// document window, the palettes and the clipboards when a menu opens. Plain data, so the
// rules can be checked without windows.
#include <cstdint>
#include <string>

namespace brevora {

struct MenuState {
    bool document = false;          // an active document window
    bool masterPage = false;        // its current page is a master page
    bool pageHasMaster = false;     // its current page has a master page applied
    std::int32_t selectedKind = 0;  // kind code of selectedItem, 0 = none
    bool singleSelection = false;   // a selected box while multiSelection is empty
    bool multiSelection = false;    // multiSelection is not empty
    bool cellSelected = false;      // a table cell is current
    bool cellPictureLoaded = false;
    bool htmlEditing = false;       // an HTML text box is open in its editor
    bool htmlTextSelected = false;  // ... with text selected in it
    bool textSelected = false;      // a graphic text box open in its editor, words selected
    bool undoAvailable = false;
    bool internalClipboard = false; // the internal clipboard holds an object
    bool systemClipboardText = false;
    bool textFocused = false;       // a text control (editor, palette or dialog field) has the focus
    // The selected box.
    bool boxLocked = false;
    bool boxHasLink = false;        // a hyperlink, or linked words of a graphic text box
    bool boxExtended = false;       // extDiv, extDivStyle or extTag not empty
    bool boxDynamic = false;        // dynContent not empty
    bool galleryPicture = false;    // dynContent is the photo gallery picture marker
    bool galleryNextLink = false;   // the hyperlink is the photo gallery "next" marker
    bool galleryPreviousLink = false; // ... the "previous" marker
    bool pictureLoaded = false;     // a picture box holding a picture
    bool picturePassThrough = false;
    double pictureFactor = 1.0;
    // The style palette's selections.
    int colourIndex = -1;
    int styleIndex = -1;
    // The current page.
    bool pageExtended = false;      // extra body attributes
    bool pageMetaTags = false;
    bool pageMarkup = false;        // any of the twelve markup texts
    bool pageFormAction = false;
    bool pageFormAttributes = false;
    bool pageHiddenFields = false;
    // The view.
    bool guidesShown = false;
    bool rulersShown = false;
    // Bars and palettes.
    bool toolsVisible = true;
    bool standardVisible = true;
    bool propertiesVisible = false;
    bool pageLayoutVisible = false;
    bool stylesVisible = false;
    bool siteVisible = false;
    bool mediaVisible = false;
    int windowCount = 0;
    bool helpFileExists = false;
};

// What a rule decides for one item.
struct ActionState {
    bool enabled = true;
    bool checked = false;
    std::string caption; // empty: the item keeps its caption
};

using Rule = ActionState (*)(const MenuState&);

// The rules, named for what they test.
namespace rules {
ActionState always(const MenuState&);
ActionState document(const MenuState&);
ActionState documentNotMaster(const MenuState&);
ActionState windows(const MenuState&);
// File
ActionState getPicture(const MenuState&);
ActionState getMedia(const MenuState&);
ActionState getText(const MenuState&);
// Edit
ActionState copyCut(const MenuState&);
ActionState cut(const MenuState&);
ActionState paste(const MenuState&);
ActionState undo(const MenuState&);
ActionState deleteBox(const MenuState&);
ActionState hyperlink(const MenuState&);
ActionState clearHyperlinks(const MenuState&);
ActionState checkSelection(const MenuState&);
ActionState sourceCode(const MenuState&);
// Style
ActionState pictureCommand(const MenuState&);
ActionState proxyQuality(const MenuState&);
ActionState htmlEditing(const MenuState&);
ActionState balanceText(const MenuState&);
ActionState editColour(const MenuState&);
ActionState editStyle(const MenuState&);
// Item
ActionState selected(const MenuState&);
ActionState lock(const MenuState&);
ActionState extended(const MenuState&);
ActionState dynamicContent(const MenuState&);
ActionState photoGalleryContent(const MenuState&);
ActionState galleryPictureBox(const MenuState&);
ActionState galleryNextLink(const MenuState&);
ActionState galleryPreviousLink(const MenuState&);
ActionState align(const MenuState&);
ActionState rotateImage(const MenuState&);
ActionState table(const MenuState&);
// Page
ActionState breakMasterLink(const MenuState&);
ActionState pageExtended(const MenuState&);
ActionState metaTags(const MenuState&);
ActionState htmlMarkup(const MenuState&);
ActionState form(const MenuState&);
ActionState formSetup(const MenuState&);
ActionState formExtended(const MenuState&);
ActionState hiddenFields(const MenuState&);
// Insert
ActionState insert(const MenuState&);
// View
ActionState guides(const MenuState&);
ActionState rulers(const MenuState&);
// Window
ActionState toolsBar(const MenuState&);
ActionState standardBar(const MenuState&);
ActionState properties(const MenuState&);
ActionState pageLayout(const MenuState&);
ActionState media(const MenuState&);
ActionState site(const MenuState&);
ActionState styles(const MenuState&);
ActionState colours(const MenuState&);
// Help
ActionState help(const MenuState&);
} // namespace rules

} // namespace brevora
