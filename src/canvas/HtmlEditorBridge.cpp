// The HTML editor's interface has a signal of its own: this unit carries its meta-object.
#include "canvas/HtmlEditorBridge.h"
