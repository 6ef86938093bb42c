/*
 * Sends a page box to the drawer for its kind. Also supplies the pieces drawers share: the box
 * rectangle, the area its marks cover, the guide outline and the caption of a media kind.
 */
#include "builder/DrawSupport.h"
#include "builder/Drawers.h"

#include "model/PageObjects.h"

namespace brevora {

QRect objectRect(const PageObjectBase& o) { return QRect(o.bBoxL, o.bBoxT, o.bBoxW, o.bBoxH); }

// The area is four pixels wider on each side: a box at (10, 10) sized 100 x 50 gives (6, 6) sized
// 108 x 58.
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
    // A kind outside the eleven captions gets an empty caption instead of reading past the table.
    if (mediaType < 0 || mediaType >= int(std::size(captions)))
        return "";
    return captions[mediaType];
}

bool drawObject(DrawContext& ctx, PageObjectBase& o)
{
    // Each case casts by objType alone, so a box's objType must match its concrete type. Unknown
    // kinds return false with nothing drawn.
    switch (o.objType) {
    case kTextObj: drawTextBox(ctx, static_cast<TextObj&>(o)); return true;
    case kPicObj: drawPictureBox(ctx, static_cast<PicObj&>(o)); return true;
    case kButtonObj: drawButton(ctx, static_cast<ButtonObj&>(o)); return true;
    case kCheckOpObj: drawCheckOption(ctx, static_cast<CheckOpObj&>(o)); return true;
    case kTableObj: drawTable(ctx, static_cast<TableObj&>(o)); return true;
    case kTxtFieldOB: drawTextField(ctx, static_cast<TxtFieldOB&>(o)); return true;
    case kTxtAreaOB: drawTextArea(ctx, static_cast<TxtAreaOB&>(o)); return true;
    case kFormSelectOB: drawSelectList(ctx, static_cast<formSelectOB&>(o)); return true;
    case kGuideOB: drawGuide(ctx, static_cast<GuideOB&>(o)); return true;
    case kMediaBox: drawMediaBox(ctx, static_cast<MediaBox&>(o)); return true;
    case kImageMapOB: drawImageMap(ctx, static_cast<ImageMapOB&>(o)); return true;
    case kLineObj: drawLine(ctx, static_cast<LineObj&>(o)); return true;
    case kHTMLboxObj: drawHTMLBox(ctx, static_cast<HTMLboxObj&>(o)); return true;
    default: return false;
    }
}

} // namespace brevora
