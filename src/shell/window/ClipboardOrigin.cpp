/*
 * Holds a copied object's source window and pictures, under a fixed object name.
 */
#include "shell/window/ClipboardOrigin.h"

#include "canvas/DocumentWindow.h"

namespace brevora {

ClipboardOrigin::ClipboardOrigin(QObject* parent) : QObject(parent) { setObjectName("clipboardOrigin"); }

} // namespace brevora
