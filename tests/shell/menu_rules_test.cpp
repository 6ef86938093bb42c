// The enabling, checking and captioning rules, checked on plain menu states.
#include "shell/window/MenuState.h"

#include "model/PageObjectBase.h"

#include <gtest/gtest.h>

using namespace brevora;

namespace {

// Builds the smallest state with an open document: the document flag is set and one window is
// counted. Every other field keeps its default, so each test turns on only the flags it checks.
MenuState withDocument()
{
    MenuState s;
    s.document = true;
    s.windowCount = 1;
    return s;
}

// Builds on withDocument with exactly one selected box of the given kind. Cell, lock, link and
// picture flags stay at their defaults.
MenuState withSelection(std::int32_t kind)
{
    MenuState s = withDocument();
    s.selectedKind = kind;
    s.singleSelection = true;
    return s;
}

} // namespace

TEST(MenuRules, NoDocumentDisablesEveryDocumentCommand)
{
    // A default-constructed state stands for no open document. Every rule listed must report both
    // disabled and unchecked for it.
    const MenuState none;
    const Rule documentRules[] = {
        rules::document, rules::documentNotMaster, rules::getPicture, rules::getMedia, rules::getText,
        rules::copyCut, rules::paste, rules::undo, rules::deleteBox, rules::hyperlink,
        rules::clearHyperlinks, rules::checkSelection, rules::sourceCode, rules::pictureCommand,
        rules::proxyQuality, rules::htmlEditing, rules::balanceText, rules::editColour, rules::editStyle,
        rules::selected, rules::lock, rules::extended, rules::dynamicContent,
        rules::photoGalleryContent, rules::align, rules::rotateImage, rules::table,
        rules::breakMasterLink, rules::pageExtended, rules::metaTags, rules::htmlMarkup, rules::form,
        rules::formSetup, rules::formExtended, rules::hiddenFields, rules::insert, rules::guides,
        rules::rulers, rules::properties, rules::pageLayout, rules::styles, rules::windows,
    };
    // Each rule is called as a plain function of the state, so one loop checks them all against
    // the same empty state.
    for (Rule r : documentRules) {
        const ActionState st = r(none);
        EXPECT_FALSE(st.enabled);
        EXPECT_FALSE(st.checked);
    }
    // The bars and the creating palettes do not need a document.
    EXPECT_TRUE(rules::toolsBar(none).enabled);
    EXPECT_TRUE(rules::site(none).enabled);
    EXPECT_TRUE(rules::media(none).enabled);
}

TEST(MenuRules, MasterPageDisablesBuildingAndEnablesGalleryContent)
{
    // Starts from a single selected picture box on an ordinary page, so the building commands are
    // on and gallery content is off.
    MenuState s = withSelection(kPictureBox);
    EXPECT_TRUE(rules::documentNotMaster(s).enabled);
    EXPECT_FALSE(rules::photoGalleryContent(s).enabled);
    s.masterPage = true;
    EXPECT_FALSE(rules::documentNotMaster(s).enabled);
    EXPECT_TRUE(rules::photoGalleryContent(s).enabled);
    // Clearing the selection on the master page turns gallery content off again, so that rule
    // needs both the master page and a selection.
    s.selectedKind = 0;
    s.singleSelection = false;
    EXPECT_FALSE(rules::photoGalleryContent(s).enabled);
}

TEST(MenuRules, ImportCommandsFollowTheSelectedKind)
{
    // Each row gives a box kind, whether a table cell is selected, and the expected enabled state
    // of the picture, media and text import commands. The kind is streamed into each failure so a
    // failing row can be told apart.
    struct Case {
        std::int32_t kind;
        bool cell, picture, media, text;
    } cases[] = {
        {kPictureBox, false, true, false, false},
        {kMediaBox, false, false, true, false},
        {kGraphicTextBox, false, false, false, true},
        {kTableBox, true, true, false, false},
        {kFormButton, false, false, false, false},
    };
    for (const Case& c : cases) {
        MenuState s = withSelection(c.kind);
        // Only the table row sets the cell flag, and it is the only kind other than a picture box
        // that expects picture import enabled.
        s.cellSelected = c.cell;
        EXPECT_EQ(rules::getPicture(s).enabled, c.picture) << c.kind;
        EXPECT_EQ(rules::getMedia(s).enabled, c.media) << c.kind;
        EXPECT_EQ(rules::getText(s).enabled, c.text) << c.kind;
    }
}

TEST(MenuRules, EditMenuSelectionRules)
{
    // With a document but nothing selected, copy/cut and delete are both off. Selected HTML text
    // while editing HTML turns copy/cut on, but delete stays off.
    MenuState s = withDocument();
    EXPECT_FALSE(rules::copyCut(s).enabled);
    EXPECT_FALSE(rules::deleteBox(s).enabled);
    s.htmlEditing = true;
    s.htmlTextSelected = true;
    EXPECT_TRUE(rules::copyCut(s).enabled);
    EXPECT_FALSE(rules::deleteBox(s).enabled);

    s = withSelection(kGraphicTextBox);
    EXPECT_TRUE(rules::copyCut(s).enabled);
    EXPECT_TRUE(rules::checkSelection(s).enabled);
    EXPECT_FALSE(rules::hyperlink(s).checked);
    s.boxHasLink = true;
    EXPECT_TRUE(rules::hyperlink(s).checked);
    EXPECT_TRUE(rules::clearHyperlinks(s).enabled);
    // With a multi-selection there is no single selection.
    s.singleSelection = false;
    s.multiSelection = true;
    // Once the selection is multiple, the single-box commands go off and the link is no longer
    // checked, although boxHasLink is still true.
    EXPECT_FALSE(rules::copyCut(s).enabled);
    EXPECT_FALSE(rules::deleteBox(s).enabled);
    EXPECT_FALSE(rules::hyperlink(s).checked);
    EXPECT_FALSE(rules::clearHyperlinks(s).enabled);

    // Source code is offered for a selected HTML text box only while htmlEditing is off.
    s = withSelection(kHtmlTextBox);
    EXPECT_TRUE(rules::sourceCode(s).enabled);
    s.htmlEditing = true;
    EXPECT_FALSE(rules::sourceCode(s).enabled);

    // Text on the system clipboard alone leaves paste off; it turns on only once htmlEditing is
    // also set.
    s = withDocument();
    s.systemClipboardText = true;
    EXPECT_FALSE(rules::paste(s).enabled);
    s.htmlEditing = true;
    EXPECT_TRUE(rules::paste(s).enabled);
}

TEST(MenuRules, StyleAndItemRules)
{
    MenuState s = withSelection(kPictureBox);
    // Picture commands need pictureLoaded. Setting picturePassThrough turns them off again, and
    // with pictureFactor at 0.25 proxy quality is enabled.
    EXPECT_FALSE(rules::pictureCommand(s).enabled);
    s.pictureLoaded = true;
    EXPECT_TRUE(rules::pictureCommand(s).enabled);
    EXPECT_TRUE(rules::rotateImage(s).enabled);
    s.picturePassThrough = true;
    EXPECT_FALSE(rules::pictureCommand(s).enabled);
    s.pictureFactor = 0.25;
    EXPECT_TRUE(rules::proxyQuality(s).enabled);

    s = withDocument();
    // The indexes checked are colour 5 and style 0, which give off, and colour 6 and style 1,
    // which give on.
    s.colourIndex = 5;
    s.styleIndex = 0;
    EXPECT_FALSE(rules::editColour(s).enabled);
    EXPECT_FALSE(rules::editStyle(s).enabled);
    s.colourIndex = 6;
    s.styleIndex = 1;
    EXPECT_TRUE(rules::editColour(s).enabled);
    EXPECT_TRUE(rules::editStyle(s).enabled);

    s = withSelection(kGraphicTextBox);
    // The lock caption flips with boxLocked, so one command reads either Lock or Unlock.
    EXPECT_EQ(rules::lock(s).caption, "Lock");
    s.boxLocked = true;
    EXPECT_EQ(rules::lock(s).caption, "Unlock");
    // Align is off with a single selection and on once multiSelection is set. Balance text is
    // checked in that same multi-selected state.
    EXPECT_FALSE(rules::align(s).enabled);
    s.multiSelection = true;
    EXPECT_TRUE(rules::align(s).enabled);
    EXPECT_TRUE(rules::balanceText(s).enabled);
    // boxDynamic checks only the dynamic content entry; extended stays unchecked.
    s.boxDynamic = true;
    EXPECT_TRUE(rules::dynamicContent(s).checked);
    EXPECT_FALSE(rules::extended(s).checked);
}

TEST(MenuRules, PageAndViewRules)
{
    MenuState s = withDocument();
    // Break link to master page follows pageHasMaster alone.
    EXPECT_FALSE(rules::breakMasterLink(s).enabled);
    s.pageHasMaster = true;
    EXPECT_TRUE(rules::breakMasterLink(s).enabled);
    EXPECT_FALSE(rules::form(s).checked);
    // pageHiddenFields checks both the Form and Hidden Fields entries but leaves Form Setup
    // unchecked.
    s.pageHiddenFields = true;
    EXPECT_TRUE(rules::form(s).checked);
    EXPECT_TRUE(rules::hiddenFields(s).checked);
    EXPECT_FALSE(rules::formSetup(s).checked);

    // View captions name the action the command would take: shown guides read Hide and hidden ones
    // read Show. Rulers start hidden in this state, so they read Show until rulersShown is set.
    s.guidesShown = true;
    EXPECT_EQ(rules::guides(s).caption, "Hide Guides");
    s.guidesShown = false;
    EXPECT_EQ(rules::guides(s).caption, "Show Guides");
    EXPECT_EQ(rules::rulers(s).caption, "Show Rulers");
    s.rulersShown = true;
    EXPECT_EQ(rules::rulers(s).caption, "Hide Rulers");
}

TEST(MenuRules, WindowMenuCaptions)
{
    // With no document, the tools bar starts visible and so reads Hide. Clearing toolsVisible,
    // standardVisible or setting mediaVisible flips each caption on its own flag.
    MenuState s;
    EXPECT_EQ(rules::toolsBar(s).caption, "Hide Layout Tools");
    s.toolsVisible = false;
    EXPECT_EQ(rules::toolsBar(s).caption, "Show Layout Tools");
    s.standardVisible = false;
    EXPECT_EQ(rules::standardBar(s).caption, "Show Standard Toolbar");
    EXPECT_EQ(rules::site(s).caption, "Show Site Manager");
    s.mediaVisible = true;
    EXPECT_EQ(rules::media(s).caption, "Hide Media Browser");
    // With a document, stylesVisible gives Hide Styles, and colours also reads Hide without any
    // flag of its own being set here. Properties and page layout read Show.
    s = withDocument();
    s.stylesVisible = true;
    EXPECT_EQ(rules::styles(s).caption, "Hide Styles");
    EXPECT_EQ(rules::colours(s).caption, "Hide Colors");
    EXPECT_EQ(rules::properties(s).caption, "Show Properties");
    EXPECT_EQ(rules::pageLayout(s).caption, "Show Page Layout");
}
