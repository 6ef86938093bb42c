#pragma once
// The TIFF preview inside an EPS file with the binary DOS EPS header.
#include <QByteArray>
#include <optional>

namespace brevora {

// The bytes of the TIFF preview of a binary EPS file: the file starts with
// C5 D0 D3 C6 and its 30-byte header gives the preview's offset and length
// (little-endian, at bytes 20 and 24). Nothing when the file has no such
// header, no preview, or a preview that lies outside the file.
std::optional<QByteArray> epsTiffPreview(const QByteArray& file);

} // namespace brevora
