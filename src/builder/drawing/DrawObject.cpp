/*
 * Sends a page object to the drawer for its type, chosen by its objType tag. Also holds small
 * helpers the drawers share: the object's box as a rectangle, that box grown on every side, the
 * dotted outline shown only with guides, and the caption for a media type. drawObject returns
 * false for a type it has no drawer for and leaves the bitmap untouched.
 */
#include "builder/drawing/DrawSupport.h"
#include "builder/drawing/Drawers.h"

#include "model/PageObjects.h"

namespace brevora {

QRect objectRect(const PageObjectBase& o) { return QRect(o.bBoxL, o.bBoxT, o.bBoxW, o.bBoxH); }

// Grows the box by 4 pixels on each side: a box at (10, 10) sized 20 by 20 gives (6, 6) sized 28
// by 28.
QRect markedArea(const PageObjectBase& o) { return objectRect(o).adjusted(-4, -4, 4, 4); }

void drawBoxOutline(DrawContext& ctx, const PageObjectBase& o)
{
    if (ctx.showGuides)
        drawDottedOutline(*ctx.bitmap, objectRect(o));
}

const char* mediaTypeCaption(int mediaType)
{
    static const char* const captions[] = {
        "Empty Media Box", "FLASH", "File Download", "Acrobat PDF", "Plug-In", "QuickTime",
        "Real Audio", "SVG Graphic", "Java App", "MP3", "Director",
    };
    // A negative type, or one past the 11 captions, gives an empty string rather than reading
    // beyond the table.
    if (mediaType < 0 || mediaType >= int(std::size(captions)))
        return "";
    return captions[mediaType];
}

bool drawObject(DrawContext& ctx, PageObjectBase& o)
{
    // Each static_cast relies on objType matching the object's real class.
    switch (o.objType) {
    case kGraphicTextBox: drawTextBox(ctx, static_cast<GraphicTextBox&>(o)); return true;
    case kPictureBox: drawPictureBox(ctx, static_cast<PictureBox&>(o)); return true;
    case kFormButton: drawButton(ctx, static_cast<FormButton&>(o)); return true;
    case kFormCheckBox: drawCheckOption(ctx, static_cast<FormCheckBox&>(o)); return true;
    case kTableBox: drawTable(ctx, static_cast<TableBox&>(o)); return true;
    case kFormTextField: drawTextField(ctx, static_cast<FormTextField&>(o)); return true;
    case kFormTextArea: drawTextArea(ctx, static_cast<FormTextArea&>(o)); return true;
    case kFormList: drawSelectList(ctx, static_cast<FormList&>(o)); return true;
    case kGuide: drawGuide(ctx, static_cast<Guide&>(o)); return true;
    case kMediaBox: drawMediaBox(ctx, static_cast<MediaBox&>(o)); return true;
    case kHotSpot: drawImageMap(ctx, static_cast<HotSpot&>(o)); return true;
    case kLineBox: drawLine(ctx, static_cast<LineBox&>(o)); return true;
    case kHtmlTextBox: drawHTMLBox(ctx, static_cast<HtmlTextBox&>(o)); return true;
    default: return false;
    }
}

} // namespace brevora
