/*
 * A QObject child of the given parent, named "clipboardOrigin"; nothing else is set here.
 */
#include "shell/ClipboardOrigin.h"

#include "canvas/ChildWin.h"

namespace brevora {

ClipboardOrigin::ClipboardOrigin(QObject* parent) : QObject(parent) { setObjectName("clipboardOrigin"); }

} // namespace brevora
