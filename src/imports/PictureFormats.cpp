/*
 * Maps a picture file's extension to the decoder that reads it, and builds the file dialog's
 * filter from the same table. A row added to the table therefore both enables decoding and appears
 * in the filter. The extension is compared upper case, so matching ignores case.
 */
#include "imports/PictureFormats.h"

#include <QFileInfo>
#include <QStringList>
#include <array>
#include <initializer_list>

namespace brevora {

namespace {

struct DecoderRow {
    std::initializer_list<const char*> extensions;
    PictureDecoder decoder;
};

// Order matters: ".PBM" belongs to the portable pixmap row, which comes
// before the Dr. Halo row.
const std::array<DecoderRow, 16> kDecoderTable{{
    {{".TIF", ".FAX", ".TIFF"}, PictureDecoder::Tiff},
    {{".JPG", ".JPEG"}, PictureDecoder::Jpeg},
    {{".EPS"}, PictureDecoder::EpsTiffPreview},
    {{".BW", ".RGB", ".RGBA", ".SGI"}, PictureDecoder::Sgi},
    {{".CEL", ".PIC"}, PictureDecoder::AnimatorCel},
    {{".TGA", ".VST", ".ICB", ".VDA", ".WIN"}, PictureDecoder::Targa},
    {{".PCX", ".PCC"}, PictureDecoder::Pcx},
    {{".PCD"}, PictureDecoder::PhotoCd},
    {{".PPM", ".PGM", ".PBM"}, PictureDecoder::PortablePixmap},
    {{".CUT", ".PAL", ".PBM"}, PictureDecoder::DrHaloCut},
    {{".RLA", ".RPF"}, PictureDecoder::WavefrontRla},
    {{".PSD", ".PDD"}, PictureDecoder::Photoshop},
    {{".PSP"}, PictureDecoder::PaintShopPro},
    {{".PNG"}, PictureDecoder::Png},
    {{".GIF", ".GIFF"}, PictureDecoder::Gif},
    {{".BMP", ".RLE", ".DIB"}, PictureDecoder::WindowsBitmap},
}};

} // namespace

QString upperExtension(const QString& path)
{
    // Only the file name counts: a dot in a folder name is no extension.
    const QString name = QFileInfo(path).fileName();
    // Takes the last dot of the name: "scan.v2.TIFF" gives ".TIFF", and a name without a dot gives
    // an empty string.
    const qsizetype dot = name.lastIndexOf(u'.');
    return dot < 0 ? QString() : name.mid(dot).toUpper();
}

std::optional<PictureDecoder> decoderForPath(const QString& path)
{
    const QString ext = upperExtension(path);
    if (ext.isEmpty())
        return std::nullopt;
    // The first row holding the extension wins, so ".PBM" always resolves to PortablePixmap and
    // never reaches DrHaloCut.
    for (const DecoderRow& row : kDecoderTable)
        for (const char* candidate : row.extensions)
            if (ext == QLatin1String(candidate))
                return row.decoder;
    return std::nullopt;
}

bool isPictureFile(const QString& path) { return decoderForPath(path).has_value(); }

QString pictureFileFilter()
{
    QStringList patterns;
    for (const DecoderRow& row : kDecoderTable)
        for (const char* ext : row.extensions) {
            const QString pattern = "*" + QString::fromLatin1(ext).toLower();
            // ".pbm" appears in two rows; this check keeps it once. Patterns keep table order, in
            // lower case with a leading "*".
            if (!patterns.contains(pattern))
                patterns << pattern;
        }
    // The sections are separated by "|", each label followed by its ";"-separated patterns, as in
    // "All Pictures|*.tif;*.fax;...|All files (*.*)|*.*".
    return "All Pictures|" + patterns.join(';') + "|All files (*.*)|*.*";
}

} // namespace brevora
