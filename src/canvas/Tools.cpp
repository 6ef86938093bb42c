/*
 * Holds the fixed table of tools and answers lookups on it. toolTable builds the list once, on
 * first use. toolInfo indexes it by the numeric value of the ToolKind, so each entry must sit at
 * the position of its own tool. toolAfterDrawing reads an entry's after-drawing rule and consults
 * the preferences only for the picture rule. The edit-content mode is a single program-wide value.
 */
#include "canvas/Tools.h"

#include "model/PageObjectBase.h"
#include "settings/Preferences.h"

namespace brevora {

namespace {
using C = ToolCursor;
using A = AfterDrawing;
using T = ToolKind;
using I = IconId;
} // namespace

const std::vector<ToolInfo>& toolTable()
{
    // Fields follow ToolInfo: tool, button name, hint, icon, cursor, kind code, radio flag,
    // after-drawing rule, offered flag and key. The table tool makes the HTML text box kind, and
    // the radio tool makes the check-box kind with the radio flag set.
    static const std::vector<ToolInfo> tools = {
        {T::Move, "tbMove", "Move Tool", I::Move, C::Default, 0, false, A::None, true, 'V'},
        {T::Edit, "tbEdit", "Edit Content In Box Tool", I::Edit, C::Default, 0, false, A::None, true, 'E'},
        {T::Zoom, "tbZoom", "Zoom In Tool", I::Zoom, C::MagPlus, 0, false, A::None, true, 'Z'},
        {T::HTMLBox, "tbHTMLbox", "Draw HTML Text Box", I::HTMLBox, C::Cross, kHtmlTextBox, false, A::Edit, true, 'H'},
        {T::TextBox, "tbTextBox", "Draw Graphic Text Box", I::TextBox, C::Cross, kGraphicTextBox, false, A::Edit, true, 'T'},
        {T::PictureBox, "tbPictureBox", "Draw Picture Box", I::PictureBox, C::Cross, kPictureBox, false, A::PictureRule,
         true, 'P'},
        {T::Line, "tbLine", "Draw Orthogonal Line", I::Line, C::Cross, kLineBox, false, A::Move, true, 'L'},
        {T::Table, "tbTable", "Draw Table", I::Table, C::Cross, kHtmlTextBox, false, A::Edit, true, 'B'},
        {T::Button, "tbButtonBox", "Draw Button", I::Button, C::Cross, kFormButton, false, A::Move, true, 'U'},
        {T::Check, "tbCheck", "Draw Check Box", I::Check, C::Cross, kFormCheckBox, false, A::Move, true, 'C'},
        {T::Radio, "tbRadio", "Draw Radio Button", I::Radio, C::Cross, kFormCheckBox, true, A::Move, true, 'R'},
        {T::TxtField, "tbTxtField", "Draw Text Field", I::TxtField, C::Cross, kFormTextField, false, A::Move, true, 'F'},
        {T::TxtArea, "tbTxtArea", "Draw Text Area", I::TxtArea, C::Cross, kFormTextArea, false, A::Move, true, 'A'},
        {T::List, "tbList", "Draw List / Pop-Up Menu", I::List, C::Cross, kFormList, false, A::Move, true, 'O'},
        {T::MediaBox, "tbMediaBox", "Draw Media Box", I::MediaBox, C::Cross, kMediaBox, false, A::Move, true, 'M'},
        {T::ImageMap, "tbImageMap", "Image Map Tool", I::ImageMap, C::Cross, kHotSpot, false, A::Move, true, 'I'},
    };
    return tools;
}

// Indexes by the enum value, so the table must list every ToolKind at its own position, from Move
// at 0 to ImageMap at 15.
const ToolInfo& toolInfo(ToolKind t) { return toolTable()[std::size_t(t)]; }

std::int32_t toolObjectKind(ToolKind t) { return toolInfo(t).kind; }

ToolKind toolAfterDrawing(ToolKind t, const Preferences& prefs)
{
    switch (toolInfo(t).after) {
    case A::Edit: return T::Edit;
    // For example afterDrawPic 1 gives the move tool, while 0 gives the edit tool.
    case A::PictureRule: return prefs.afterDrawPic != 0 ? T::Move : T::Edit;
    case A::Move:
    case A::None: break;
    }
    // Move, None and every rule not handled above end here, at the move tool.
    return T::Move;
}

namespace {
// File-local, so it is read and changed only through the two functions below; it starts as
// Picture.
EditContent gEditContent = EditContent::Picture;
} // namespace

EditContent editContentMode() { return gEditContent; }
void setEditContentMode(EditContent mode) { gEditContent = mode; }

} // namespace brevora
