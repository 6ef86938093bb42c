#pragma once
// The tools of the tools bar, one down at a time, and what each one means: its button,
// hint, key, picture and canvas cursor, the kind of box a drawing tool makes, and the tool
// that follows once a box is drawn. The tool bar and the canvas both read this table.
#include "canvas/ToolIcons.h"

#include <cstdint>
#include <vector>

namespace brevora {

struct Preferences;

enum class ToolKind {
    Move,       // tbMove
    Edit,       // tbEdit
    Zoom,       // tbZoom
    HTMLBox,    // tbHTMLbox
    TextBox,    // tbTextBox
    PictureBox, // tbPictureBox
    Line,       // tbLine
    Table,      // tbTable
    Button,     // tbButtonBox
    Check,      // tbCheck
    Radio,      // tbRadio
    TxtField,   // tbTxtField
    TxtArea,    // tbTxtArea
    List,       // tbList
    MediaBox,   // tbMediaBox
    ImageMap,   // tbImageMap
};

enum class ToolCursor { Default, MagPlus, Cross };

// The tool that follows drawing a box.
enum class AfterDrawing {
    None,         // not a drawing tool (the zoom tool hands over to the move tool itself)
    Move,
    Edit,
    PictureRule,  // the move tool when the preference "afterDrawPic" is not 0, else edit
};

struct ToolInfo {
    ToolKind tool;
    const char* name;     // the button's object name
    const char* hint;
    IconId icon;
    ToolCursor cursor;
    std::int32_t kind;    // the kind code a drawing tool makes; 0 for the others
    bool radio;           // the check-box kind, made as a radio button
    AfterDrawing after;
    bool offered;         // false while this build cannot do the tool's work
    char key;             // the letter that picks the tool from the keyboard
};

// Every tool, in tool-bar order.
const std::vector<ToolInfo>& toolTable();
const ToolInfo& toolInfo(ToolKind t);

// True for the tools that draw a new box.
constexpr bool isDrawingTool(ToolKind t) { return t >= ToolKind::HTMLBox; }

// The kind code of the box a drawing tool makes; 0 for the other tools.
std::int32_t toolObjectKind(ToolKind t);

// The tool that follows drawing a box with t.
ToolKind toolAfterDrawing(ToolKind t, const Preferences& prefs);

// What the edit tool does in a table cell, chosen from its button's pop-up menu ("Picture"
// or "Text") and shown by the button's picture. One choice for the whole program, as
// there is one tools bar.
enum class EditContent { Picture, Text };
EditContent editContentMode();
void setEditContentMode(EditContent mode);

} // namespace brevora
