#pragma once
// The tools of the tools bar, one down at a time, and what each one means to the canvas.
#include <cstdint>

namespace brevora {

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

// True for the tools that draw a new box.
constexpr bool isDrawingTool(ToolKind t) { return t >= ToolKind::HTMLBox; }

// The kind code of the box a drawing tool makes; 0 for the other tools.
std::int32_t toolObjectKind(ToolKind t);

} // namespace brevora
