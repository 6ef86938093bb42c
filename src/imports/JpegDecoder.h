#pragma once
// JPEG (JFIF, Exif, Adobe) decoding with libjpeg-turbo.
#include <QByteArray>
#include <QImage>
#include <QSize>

namespace brevora {

// Decodes a whole JPEG file held in memory into a 24-bit bitmap.
//
// `minScale` in (0, 1] lets the decoder use libjpeg's scaled DCT: the bitmap
// may then be smaller than the picture, by the smallest eighth that is not
// below `minScale` (0.25 decodes a quarter of the width and height at a
// fraction of the cost). `fullSize`, when given, receives the picture's size
// from its header whatever the scale.
//
// Fails on anything but a complete picture within the decode limits: a
// corrupt or truncated stream, a header beyond the limits, too many scans.
bool decodeJpeg(const QByteArray& bytes, QImage& bitmap, QSize* fullSize = nullptr,
                double minScale = 1.0);

// Reads only the header: the picture's width and height, or false.
bool readJpegSize(const QByteArray& bytes, QSize& size);

} // namespace brevora
