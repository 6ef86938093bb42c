#pragma once
// Decoding of the non-JPEG picture formats with GraphicsMagick.
#include <QByteArray>
#include <QImage>

namespace brevora {

// Opens and starts GraphicsMagick once per process, the first time a picture needs it,
// and sets the resource limits that bound every decode (pixels, width, height, heap, no
// disk cache). False when the library cannot be opened.
bool ensureMagick();

// Decodes the first picture of a whole file held in memory with the coder
// named by `format` ("TIFF", "PNG", ...), never guessing the format from the
// content. Transparent pixels are laid over white; the bitmap is 24-bit.
// Fails on a corrupt or truncated file, on a header beyond the decode limits
// and on a format the library cannot read.
bool decodeWithMagick(const QByteArray& bytes, const char* format, QImage& bitmap);

} // namespace brevora
