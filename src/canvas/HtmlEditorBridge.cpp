// The bridge is an interface; this unit gives it its meta-object (signals).
#include "canvas/HtmlEditorBridge.h"
