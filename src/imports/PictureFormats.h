#pragma once
// The picture decoder table: which decoder reads a file, chosen by the file's
// extension alone, first matching row wins.
#include <QString>
#include <optional>

namespace brevora {

enum class PictureDecoder {
    Tiff,
    Jpeg,
    EpsTiffPreview,
    Sgi,
    AnimatorCel,
    Targa,
    Pcx,
    PhotoCd,
    PortablePixmap,
    DrHaloCut,
    WavefrontRla,
    Photoshop,
    PaintShopPro,
    Png,
    Gif,
    WindowsBitmap,
};

// The extension of a file name from its last dot, dot included, in upper
// case ("photo.Jpeg" gives ".JPEG"); empty when the name has no dot.
QString upperExtension(const QString& path);

// The decoder for a path, or nothing when its extension is not in the table.
std::optional<PictureDecoder> decoderForPath(const QString& path);

// True when the path's extension is in the decoder table.
bool isPictureFile(const QString& path);

// The filter of the dialogs that open pictures, in the stored "Name|*.a;*.b|..."
// form: every extension of the table, then all files.
QString pictureFileFilter();

// The message shown for a file whose extension is not in the table.
inline constexpr const char* kUnknownPictureTypeMessage =
    "Could not recognize the file extension or file type.";
inline constexpr const char* kUnknownPictureTypeCaption = "Error";

} // namespace brevora
