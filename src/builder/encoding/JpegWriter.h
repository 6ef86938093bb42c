#pragma once
// Writes bitmaps as baseline or progressive JFIF files with libjpeg-turbo.
#include "builder/encoding/EncodingOptions.h"

#include <QByteArray>
#include <QImage>
#include <QString>
#include <string>

namespace brevora {

// The JFIF bytes of a bitmap at the options' quality (0 to 100, clamped)
// and progressive setting, chroma subsampled 2x2 as cjpeg does by default.
// Empty for a null bitmap.
QByteArray encodeJpeg(const EncodingOptions& options, const QImage& bitmap);

// Encodes and saves to `path`; the file appears whole or not at all. On
// failure `error` receives the message to show.
bool writeJpeg(const EncodingOptions& options, const QString& path, const QImage& bitmap,
               std::string* error = nullptr);

} // namespace brevora
