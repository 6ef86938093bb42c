/*
 * Gives the abstract bridge an out-of-line virtual destructor.
 */
#include "canvas/TextEditorBridge.h"

namespace brevora {

TextEditorBridge::~TextEditorBridge() = default;

} // namespace brevora
