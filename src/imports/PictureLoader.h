#pragma once
// loadPicture: a picture file of any type in the decoder table, in as a
// 24-bit bitmap (QImage::Format_RGB888) of the picture's size.
#include <QImage>
#include <QSize>
#include <QString>
#include <functional>
#include <string>

namespace brevora {

// Decodes the file with the decoder its extension chooses. On success the
// bitmap takes the picture's width and height. An extension outside the
// table fails and sets `message` to the text the user must see (caption
// kUnknownPictureTypeCaption); a file the decoder cannot read (missing,
// corrupt, truncated, beyond the decode limits, a format without a decoder
// here) fails and leaves `message` empty: the caller reports it.
bool loadPicture(const QString& path, QImage& bitmap, std::string* message = nullptr);

// As loadPicture, for callers that will reduce the picture to `minScale`
// of its size anyway: a decoder that can reduce cheaply while decoding
// (JPEG's scaled DCT) returns a bitmap of at least `minScale` of the
// picture's size. `fullSize` receives the picture's own size.
bool loadPictureReduced(const QString& path, double minScale, QImage& bitmap, QSize& fullSize,
                        std::string* message = nullptr);

// As loadPictureReduced, with the reduction chosen once the picture's size
// is known: `minScaleFor` receives the size from the picture's header and
// returns the smallest scale (0 to 1] the caller accepts.
bool loadPictureScaled(const QString& path, const std::function<double(QSize)>& minScaleFor,
                       QImage& bitmap, QSize& fullSize, std::string* message = nullptr);

} // namespace brevora
