#pragma once
// Writes bitmaps as GIF89a files: colour reduction to an adaptive, Windows
// or web palette with the box's dither mode, LZW or run-length code stream,
// and optionally a transparent colour taken from one pixel.
#include "builder/encoding/EncodingOptions.h"

#include <QByteArray>
#include <QImage>
#include <QPoint>
#include <QString>
#include <optional>
#include <string>

namespace brevora {

// The GIF89a bytes of a bitmap. When `transparentAt` lies inside the bitmap,
// the palette index of the reduced picture's pixel there is marked
// transparent. Empty for a null bitmap or one wider or taller than 65535.
QByteArray encodeGif(const EncodingOptions& options, const QImage& bitmap,
                     std::optional<QPoint> transparentAt = std::nullopt);

// Encodes and saves to `path`; the file appears whole or not at all. On
// failure `error` receives the message to show.
bool writeGif(const EncodingOptions& options, const QString& path, const QImage& bitmap,
              std::optional<QPoint> transparentAt = std::nullopt, std::string* error = nullptr);

} // namespace brevora
