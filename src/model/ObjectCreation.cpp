/*
 * Builds new page objects the way the drawing tools do. createObjectFromDrag makes an object of
 * the requested kind and turns the dragged window rectangle into page units by dividing by the
 * zoom. It gives the object a fresh ID, applies the per-kind preference defaults through
 * applyCreationDefaults and appends it on top of the page. createGuide does the same for a guide
 * spanning the page bitmap, and both bump the page's object count and mark it edited.
 */
#include "model/ObjectCreation.h"

#include "model/UniqueIds.h"
#include "model/PageObjects.h"
#include "settings/Preferences.h"

#include <QFont>
#include <QFontMetrics>
#include <QGuiApplication>

namespace brevora {

namespace {

// Height of the text "HJg" in the default font, for the visible rows of a new list.
int listTextHeight()
{
    if (!QGuiApplication::instance())
        return 16; // Arial 12 pt at 96 dpi without a running application
    QFont f("Arial");
    f.setPointSize(12);
    return std::max(1, QFontMetrics(f).boundingRect("HJg").height());
}

PictureExportSettings exportDefaults(const Preferences& prefs)
{
    PictureExportSettings s;
    s.jpegQuality = prefs.defJPGQuality;
    s.jpegProgressive = prefs.defJPGProgressive;
    s.gifColors = prefs.defGiffColors;
    s.gifDither = prefs.defGifDither;
    s.gifPalette = prefs.defGifPal;
    s.gifCompression = prefs.defGiCompress;
    return s;
}

} // namespace

void applyCreationDefaults(PageObjectBase& o, int count, const Preferences& prefs, bool radio)
{
    // count names the new control: with count 3 a field is called "item 3" and a button "Button
    // 3".
    const std::string item = "item " + std::to_string(count);
    switch (o.objType) {
    case kGraphicTextBox: {
        auto& t = static_cast<GraphicTextBox&>(o);
        t.expformat = prefs.defTxtPublish;
        t.fontName = prefs.defFont;
        t.fontSize = prefs.defFontSize;
        t.textColor = prefs.defFontColor;
        // No fill: the text lies on the page as a designer expects, and the page shows no
        // white rectangle behind it.
        t.bgclr = kNoColour;
        t.bgclrRefID = -1;
        t.brdsize = 0;
        t.brdclr = kBlack;
        t.exportSettings = exportDefaults(prefs);
        break;
    }
    case kPictureBox: {
        auto& p = static_cast<PictureBox&>(o);
        p.exportSettings = exportDefaults(prefs);
        p.bilinear = prefs.biLinear;
        break;
    }
    case kFormButton:
        static_cast<FormButton&>(o).value = "Button " + std::to_string(count);
        static_cast<FormButton&>(o).buttonType = kButtonButton;
        break;
    case kFormCheckBox: {
        auto& c = static_cast<FormCheckBox&>(o);
        c.value = item;
        c.checkKind = radio ? kRadioButton : kCheckBox;
        c.text = radio ? "Radio button" : "Checkbox";
        // Every radio button made here gets the same group name; check boxes get none.
        c.name = radio ? "RadioGroup1" : "";
        break;
    }
    case kFormTextField:
        static_cast<FormTextField&>(o).name = item;
        break;
    case kFormTextArea: {
        auto& a = static_cast<FormTextArea&>(o);
        a.name = item;
        // Truncated, so a box 100 high and 200 wide gets 6 rows and 26 columns.
        a.rows = static_cast<std::int32_t>(o.bBoxH * 0.06);
        a.columns = static_cast<std::int32_t>(o.bBoxW * 0.13);
        break;
    }
    case kFormList: {
        auto& s = static_cast<FormList&>(o);
        s.name = item;
        // Integer division: a list 80 high with 16 px text shows 5 rows, and a list lower than one
        // text line gets 0.
        s.size = o.bBoxH / listTextHeight();
        s.multiple = true;
        s.tabIndex = 0;
        break;
    }
    case kHtmlTextBox: {
        auto& h = static_cast<HtmlTextBox&>(o);
        h.bgclr = kWhite;
        h.brdsize = 0;
        h.brdclr = kBlack;
        h.expformat = kExportHTML;
        h.keptValues = {};
        break;
    }
    default:
        break;
    }
}

PageObjectBase* createObjectFromDrag(Document& doc, PageHeaderList& page, std::int32_t kind, double x1, double y1,
                                     double x2, double y2, double z, const Preferences& prefs,
                                     bool radio)
{
    std::unique_ptr<PageObjectBase> o = makeObject(kind);
    // A zero or negative zoom is rejected before it is used as a divisor.
    if (!o || z <= 0)
        return nullptr;
    o->onMaster = page.master;
    // Counted before the defaults so the object is named after its own position: on a page with 2
    // objects it becomes "item 3".
    page.objectCount += 1;
    o->objID = uniqueObjectID(doc);
    o->bBoxL = static_cast<std::int32_t>(x1 / z);
    o->bBoxT = static_cast<std::int32_t>(y1 / z);
    // Each corner is divided by z first: a drag from 150 to 350 at zoom 2 gives left 75 and width
    // 100.
    o->bBoxW = static_cast<std::int32_t>(x2 / z - x1 / z);
    o->bBoxH = static_cast<std::int32_t>(y2 / z - y1 / z);
    applyCreationDefaults(*o, page.objectCount, prefs, radio);
    o->masterObject = nullptr;
    page.markEdited();
    // The tail is the front of the stacking order, so the object lands on top and becomes the
    // list's current node.
    return page.objects.append(std::move(o));
}

PageObjectBase* createGuide(Document& doc, PageHeaderList& page, double x, double y, double z, int bitmapWidth,
                            int bitmapHeight)
{
    // When both coordinates are 0 the horizontal branch runs, and the guide lies at the top edge.
    if (z <= 0 || (x != 0 && y != 0))
        return nullptr;
    auto g = std::make_unique<Guide>();
    g->onMaster = page.master;
    g->objID = uniqueObjectID(doc);
    if (x == 0) {
        g->orientation = kGuideHorizontal;
        g->bBoxL = 0;
        // At y = 300 and zoom 1.5 the guide lies at 200; it is 2 units thick and as wide as the
        // bitmap.
        g->bBoxT = static_cast<std::int32_t>(y / z);
        g->bBoxW = bitmapWidth;
        g->bBoxH = 2;
    } else {
        g->orientation = kGuideVertical;
        g->bBoxL = static_cast<std::int32_t>(x / z);
        g->bBoxT = 0;
        g->bBoxW = 2;
        g->bBoxH = bitmapHeight;
    }
    page.objectCount += 1;
    page.markEdited();
    return page.objects.append(std::move(g));
}

} // namespace brevora
