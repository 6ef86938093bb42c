#pragma once
// The common part of every page object. Objects are plain records: the canvas, the
// builder, the file format and the palettes switch on `objType`.
#include "model/Types.h"

#include <cstdint>
#include <string>

namespace brevora {

// Kind codes; 10 is not used, a table cell has no code of its own.
enum ObjKind : std::int32_t {
    kGraphicTextBox = 1,
    kPictureBox = 2,
    kFormButton = 3,
    kFormCheckBox = 4,
    kTableBox = 5,
    kFormTextField = 6,
    kFormTextArea = 7,
    kFormList = 8,
    kGuide = 9,
    kMediaBox = 11,
    kHotSpot = 12,
    kLineBox = 13,
    kHtmlTextBox = 14,
};

// True for the codes that name a kind of page object.
bool isKnownKind(std::int32_t code);

// "Export As" values of `expformat`.
enum ExportFormat : std::int32_t { kExportHTML = 0, kExportJPEG = 1, kExportGIF = 2 };

struct PageObjectBase {
    virtual ~PageObjectBase() = default;

    std::int32_t objID = 0;
    std::int32_t objType = 0;
    std::string caption;
    std::int32_t bBoxL = 0, bBoxT = 0, bBoxW = 0, bBoxH = 0;
    // Units of the box when published: 0 pixels, 1 percent (for bBoxW2 any other value:
    // no size is written). bBoxH2 is kept with them.
    std::int32_t bBoxL2 = 0, bBoxT2 = 0, bBoxW2 = 0, bBoxH2 = 0;
    std::int32_t brdsize = 0;
    std::int32_t hrefStyleRefID = -1;
    std::int32_t opacity = 0; // percent; 0 and 100 both mean opaque
    std::int32_t expformat = kExportHTML;
    std::int32_t styleRefID = 0;
    Colour brdclr = kBlack;
    std::int32_t brdclrRefID = 0;
    Colour bgclr = kWhite;
    std::int32_t bgclrRefID = 1;
    PointXY transpix;
    std::string extDiv;
    std::string extDivStyle;
    std::string extTag;
    std::string href;
    std::string spare;
    std::string dynContent;
    std::int32_t constantvalue = 0;
    std::int32_t masterObjectId = 0;
    bool onMaster = false; // not saved
    bool useMasterContent = true;
    bool useMasterSettings = true;
    bool locked = false;
    bool publish = true;
    bool visible = true;
    std::int32_t rotation = 0;
    Rect4 rotationrect;
    // The master object whose objID equals masterObjectId; not saved, rebuilt after reading.
    PageObjectBase* masterObject = nullptr;

    // Copies the fields above, and only those, from source (see PageObjects.h).
    friend void assignCommonFields(PageObjectBase& target, const PageObjectBase& source);

protected:
    PageObjectBase() = default;
    PageObjectBase(const PageObjectBase&) = default;
    PageObjectBase& operator=(const PageObjectBase&) = default;
};

} // namespace brevora
