#pragma once
// The pictures of the tool bar buttons, drawn by the program itself.
#include <QIcon>

namespace brevora {

enum class IconId {
    Move, Edit, EditText, Zoom, HTMLBox, TextBox, PictureBox, Line, Table, Button, Check, Radio,
    TxtField, TxtArea, List, MediaBox, ImageMap, Rotate,
    New, Open, Save, Import, Build, Upload, Hyperlink,
    App, // the program's own icon
};

QIcon toolIcon(IconId id);

} // namespace brevora
