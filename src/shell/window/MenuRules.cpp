// The enabling, checking and captioning rules of the main window's menus.
#include "shell/window/MenuState.h"

#include "model/PageObjectBase.h"

namespace brevora::rules {

namespace {
// The caption is left empty, so the item keeps its own caption.
ActionState on(bool enabled, bool checked = false) { return {enabled, checked, {}}; }
// Never checked. The caption names the action that toggles: while the item is visible, for
// example, the standard bar gets "Hide Standard Toolbar".
ActionState shown(bool enabled, bool visible, const char* showCaption, const char* hideCaption)
{
    return {enabled, false, visible ? hideCaption : showCaption};
}
// Each helper requires a document, so without one every item built on it is disabled.
bool single(const MenuState& s) { return s.document && s.singleSelection; }
bool anySelected(const MenuState& s) { return s.document && s.selectedKind != 0; }
// True for a single selected box, or for text selected in an open HTML editor.
bool selectionOrEditorText(const MenuState& s) { return single(s) || (s.document && s.htmlEditing && s.htmlTextSelected); }
// The photo gallery marks are set on a master page's boxes.
bool galleryContent(const MenuState& s) { return s.document && s.masterPage && s.selectedKind != 0; }
// A gallery link item: checked when the selected box links with its marker.
ActionState galleryLink(const MenuState& s, bool marked)
{
    // Enabled for any selected box on a master page, but checked only when no words are selected
    // and the box carries the marker.
    return on(galleryContent(s), galleryContent(s) && !s.textSelected && marked);
}
} // namespace

ActionState always(const MenuState&) { return on(true); }
ActionState document(const MenuState& s) { return on(s.document); }
ActionState documentNotMaster(const MenuState& s) { return on(s.document && !s.masterPage); }
ActionState windows(const MenuState& s) { return on(s.windowCount > 0); }

// A selected table cell also takes a picture, even when no box kind is set.
ActionState getPicture(const MenuState& s) { return on(s.document && (s.selectedKind == kPictureBox || s.cellSelected)); }
ActionState getMedia(const MenuState& s) { return on(s.document && s.selectedKind == kMediaBox); }
ActionState getText(const MenuState& s) { return on(s.document && s.selectedKind == kGraphicTextBox); }

// Also enabled without a document while a text control has the focus.
ActionState copyCut(const MenuState& s) { return on(selectionOrEditorText(s) || s.textFocused); }
// Text is cut: the focused text control's, or what is selected in an open in-place editor;
// boxes are never cut.
ActionState cut(const MenuState& s)
{
    return on(s.textFocused || (s.document && (s.textSelected || (s.htmlEditing && s.htmlTextSelected))));
}
ActionState paste(const MenuState& s)
{
    // Text from the system clipboard counts only in an open HTML editor; elsewhere, only the
    // internal clipboard enables Paste.
    return on(s.document && (s.internalClipboard || (s.systemClipboardText && s.htmlEditing)));
}
ActionState undo(const MenuState& s) { return on(s.document && s.undoAvailable); }
ActionState deleteBox(const MenuState& s) { return on(single(s)); }
ActionState hyperlink(const MenuState& s) { return on(selectionOrEditorText(s), single(s) && s.boxHasLink); }
ActionState clearHyperlinks(const MenuState& s) { return on(single(s) && s.boxHasLink); }
ActionState checkSelection(const MenuState& s) { return on(selectionOrEditorText(s) && s.selectedKind == kGraphicTextBox); }
ActionState sourceCode(const MenuState& s) { return on(s.document && s.selectedKind == kHtmlTextBox && !s.htmlEditing); }

ActionState pictureCommand(const MenuState& s)
{
    // A picture box that holds no picture, or is pass-through, is excluded; a table cell counts
    // only when its picture is loaded.
    const bool box = s.selectedKind == kPictureBox && s.pictureLoaded && !s.picturePassThrough;
    return on(s.document && (box || (s.cellSelected && s.cellPictureLoaded)));
}
ActionState proxyQuality(const MenuState& s)
{
    // Enabled only when the factor differs exactly from 1.0. For example, 0.5 enables it, while
    // the default 1.0 does not.
    return on(s.document && s.selectedKind == kPictureBox && s.pictureFactor != 1.0);
}
ActionState htmlEditing(const MenuState& s) { return on(s.document && s.htmlEditing); }
ActionState balanceText(const MenuState& s) { return on(s.document && s.selectedKind == kGraphicTextBox && s.multiSelection); }
// Colour indices 0 to 5, and -1 for no selection, leave it disabled.
ActionState editColour(const MenuState& s) { return on(s.document && s.colourIndex > 5); }
// Index 0, and -1 for no selection, leave it disabled.
ActionState editStyle(const MenuState& s) { return on(s.document && s.styleIndex > 0); }

ActionState selected(const MenuState& s) { return on(anySelected(s)); }
ActionState lock(const MenuState& s)
{
    // Reads "Unlock" only for a selected locked box; with nothing selected it reads "Lock" and is
    // disabled.
    return {anySelected(s), false, anySelected(s) && s.boxLocked ? "Unlock" : "Lock"};
}
ActionState extended(const MenuState& s) { return on(anySelected(s), anySelected(s) && s.boxExtended); }
ActionState dynamicContent(const MenuState& s) { return on(anySelected(s), anySelected(s) && s.boxDynamic); }
ActionState photoGalleryContent(const MenuState& s) { return on(galleryContent(s)); }
// Words selected in a text box editor take a link; a picture box alone is a gallery box.
ActionState galleryPictureBox(const MenuState& s)
{
    // Selected words take precedence: while textSelected is set, a picture box is not offered as a
    // gallery box.
    const bool box = galleryContent(s) && !s.textSelected && s.selectedKind == kPictureBox;
    return on(box, box && s.galleryPicture);
}
ActionState galleryNextLink(const MenuState& s) { return galleryLink(s, s.galleryNextLink); }
ActionState galleryPreviousLink(const MenuState& s) { return galleryLink(s, s.galleryPreviousLink); }
ActionState align(const MenuState& s) { return on(anySelected(s) && s.multiSelection); }
// Reuses pictureCommand but also needs a selected box, so a table cell alone leaves it disabled.
ActionState rotateImage(const MenuState& s) { return on(anySelected(s) && pictureCommand(s).enabled); }
ActionState table(const MenuState& s) { return on(anySelected(s) && s.htmlEditing); }

ActionState breakMasterLink(const MenuState& s) { return on(s.document && s.pageHasMaster); }
ActionState pageExtended(const MenuState& s) { return on(s.document, s.document && s.pageExtended); }
ActionState metaTags(const MenuState& s) { return on(s.document, s.document && s.pageMetaTags); }
ActionState htmlMarkup(const MenuState& s) { return on(s.document, s.document && s.pageMarkup); }
ActionState form(const MenuState& s)
{
    // Checked when the page has any of its form action, form attributes or hidden fields.
    return on(s.document, s.document && (s.pageFormAction || s.pageFormAttributes || s.pageHiddenFields));
}
ActionState formSetup(const MenuState& s) { return on(s.document, s.document && s.pageFormAction); }
ActionState formExtended(const MenuState& s) { return on(s.document, s.document && s.pageFormAttributes); }
ActionState hiddenFields(const MenuState& s) { return on(s.document, s.document && s.pageHiddenFields); }

ActionState insert(const MenuState& s) { return on(s.document && s.htmlEditing); }

ActionState guides(const MenuState& s)
{
    // Never checked; the caption flips between showing and hiding, and without a document it reads
    // "Show Guides".
    return {s.document, false, s.document && s.guidesShown ? "Hide Guides" : "Show Guides"};
}
ActionState rulers(const MenuState& s)
{
    return {s.document, false, s.document && s.rulersShown ? "Hide Rulers" : "Show Rulers"};
}

ActionState toolsBar(const MenuState& s) { return shown(true, s.toolsVisible, "Show Layout Tools", "Hide Layout Tools"); }
ActionState standardBar(const MenuState& s)
{
    return shown(true, s.standardVisible, "Show Standard Toolbar", "Hide Standard Toolbar");
}
ActionState properties(const MenuState& s)
{
    return shown(s.document, s.document && s.propertiesVisible, "Show Properties", "Hide Properties");
}
ActionState pageLayout(const MenuState& s)
{
    return shown(s.document, s.document && s.pageLayoutVisible, "Show Page Layout", "Hide Page Layout");
}
ActionState media(const MenuState& s) { return shown(true, s.mediaVisible, "Show Media Browser", "Hide Media Browser"); }
ActionState site(const MenuState& s) { return shown(true, s.siteVisible, "Show Site Manager", "Hide Site Manager"); }
ActionState styles(const MenuState& s) { return shown(s.document, s.document && s.stylesVisible, "Show Styles", "Hide Styles"); }
ActionState colours(const MenuState& s)
{
    // "Colors" follows the style palette as it is enabled; without a document it keeps
    // its caption and stays enabled.
    if (!s.document)
        return on(true);
    // With a document, it follows the visibility of the style palette, just as Styles does.
    return shown(true, s.stylesVisible, "Show Colors", "Hide Colors");
}

// Does not depend on a document, only on whether the help file exists.
ActionState help(const MenuState& s) { return on(s.helpFileExists); }

} // namespace brevora::rules
