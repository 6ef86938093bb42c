#include "canvas/Tools.h"

#include "model/PageObjectBase.h"

namespace brevora {

std::int32_t toolObjectKind(ToolKind t)
{
    switch (t) {
    case ToolKind::HTMLBox: return kHTMLboxObj;
    case ToolKind::TextBox: return kTextObj;
    case ToolKind::PictureBox: return kPicObj;
    case ToolKind::Line: return kLineObj;
    case ToolKind::Table: return kTableObj;
    case ToolKind::Button: return kButtonObj;
    case ToolKind::Check:
    case ToolKind::Radio: return kCheckOpObj;
    case ToolKind::TxtField: return kTxtFieldOB;
    case ToolKind::TxtArea: return kTxtAreaOB;
    case ToolKind::List: return kFormSelectOB;
    case ToolKind::MediaBox: return kMediaBox;
    case ToolKind::ImageMap: return kImageMapOB;
    default: return 0;
    }
}

} // namespace brevora
