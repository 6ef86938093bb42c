#pragma once
// Creating page objects the way the drawing tools do: from a rectangle dragged on the
// canvas, or a guide from a single point.
#include "model/Document.h"

namespace brevora {

struct Preferences;

// Creates an object of the kind from a drag from (x1, y1) to (x2, y2) in zoomed window
// pixels at zoom factor z, appended on top of the page. Returns nullptr for an unknown
// kind. A check box is made; use kind kFormCheckBox with radio = true for a radio button.
PageObjectBase* createObjectFromDrag(Document& doc, PageHeaderList& page, std::int32_t kind, double x1, double y1,
                                     double x2, double y2, double z, const Preferences& prefs,
                                     bool radio = false);

// Creates a guide at a single point: x == 0 makes a horizontal guide at y, otherwise y == 0
// makes a vertical guide at x. The page bitmap size is the page with its pasteboard margins.
// Returns nullptr when neither coordinate is 0.
PageObjectBase* createGuide(Document& doc, PageHeaderList& page, double x, double y, double z, int bitmapWidth,
                            int bitmapHeight);

// Applies the creation defaults of the object's kind, as the drawing tools do.
// objectCount is the page's object count at creation (it names new form controls).
void applyCreationDefaults(PageObjectBase& object, int objectCount, const Preferences& prefs,
                           bool radio = false);

} // namespace brevora
