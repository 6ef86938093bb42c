/*
 * Encodes one bitmap as a single-frame GIF89a in memory: the palette is picked from the options,
 * pixels are mapped to indices, then the header, global colour table, optional transparency block,
 * image descriptor and code stream are written in that order. writeGif hands the bytes to
 * saveEncodedImage.
 */
#include "builder/encoding/GifWriter.h"

#include "builder/encoding/GifCodeStream.h"
#include "builder/encoding/GifDither.h"
#include "builder/encoding/GifPalettes.h"
#include "builder/encoding/ImageFileOutput.h"

#include <algorithm>

namespace brevora {

namespace {

// Two bytes, low byte first, as GIF stores its numbers.
void putWord(QByteArray& out, int value)
{
    out.append(char(value & 0xFF));
    out.append(char((value >> 8) & 0xFF));
}

// Bits needed for the colour table: 2^bits entries hold the palette.
int tableBits(std::size_t colours)
{
    // Starts at one bit: 2 colours give 1, and 216 give 8 since 128 < 216 <= 256.
    int bits = 1;
    while ((std::size_t(1) << bits) < colours)
        ++bits;
    return bits;
}

} // namespace

QByteArray encodeGif(const EncodingOptions& options, const QImage& bitmap,
                     std::optional<QPoint> transparentAt)
{
    // Sizes go in 16-bit fields, so larger bitmaps, like null ones, give an empty array.
    if (bitmap.isNull() || bitmap.width() > 0xFFFF || bitmap.height() > 0xFFFF)
        return {};
    const QImage rgb = bitmap.convertToFormat(QImage::Format_RGB888); // shares bitmap when it is RGB888

    Palette palette;
    bool exact = false;
    switch (options.gifPalette) {
    case kGifWindows256: palette = windowsPalette(); break;
    case kGifWeb216: palette = webPalette(); break;
    default: {
        palette = adaptivePalette(rgb, std::clamp(options.gifColors, 1, 256), &exact);
        break;
    }
    }
    const std::vector<std::uint8_t> indices = mapToPalette(rgb, palette, options.gifDither, exact);

    const int bits = tableBits(palette.size());
    // A GIF minimum code size is at least 2, so a two-colour table still codes with 2.
    const int minCodeSize = std::max(2, bits);
    QByteArray out("GIF89a");
    putWord(out, rgb.width());
    putWord(out, rgb.height());
    out.append(char(0x80 | 0x70 | (bits - 1)));  // global table, 8-bit colour resolution
    out.append(char(0));                         // background colour index
    out.append(char(0));                         // square pixels
    // Entries past the palette are filled with black up to the 2^bits the header declares.
    for (int i = 0; i < (1 << bits); ++i) {
        const QRgb c = i < int(palette.size()) ? palette[std::size_t(i)] : qRgb(0, 0, 0);
        out.append(char(qRed(c)));
        out.append(char(qGreen(c)));
        out.append(char(qBlue(c)));
    }
    // The transparent colour is the index the given pixel received, so every pixel mapped to that
    // index turns transparent; a point outside the bitmap adds no block.
    if (transparentAt && rgb.rect().contains(*transparentAt)) {
        const std::uint8_t index =
            indices[std::size_t(transparentAt->y()) * std::size_t(rgb.width()) + std::size_t(transparentAt->x())];
        out.append("\x21\xF9\x04\x01", 4);  // graphic control: transparent colour given
        putWord(out, 0);                     // no delay
        out.append(char(index));
        out.append(char(0));
    }
    out.append(char(0x2C));
    putWord(out, 0);
    putWord(out, 0);
    putWord(out, rgb.width());
    putWord(out, rgb.height());
    out.append(char(0));  // no local table, not interlaced
    out.append(char(minCodeSize));
    const std::vector<std::uint8_t> codes = options.gifCompression == kGifRLE
        ? rleCodeStream(indices, minCodeSize)
        : lzwCodeStream(indices, minCodeSize);
    // Code bytes go out in sub-blocks of up to 255, each led by its length; the zero after them
    // ends the data and 0x3B ends the file.
    for (std::size_t at = 0; at < codes.size(); at += 255) {
        const std::size_t length = std::min<std::size_t>(255, codes.size() - at);
        out.append(char(length));
        out.append(reinterpret_cast<const char*>(codes.data() + at), qsizetype(length));
    }
    out.append(char(0));
    out.append(char(0x3B));
    return out;
}

bool writeGif(const EncodingOptions& options, const QString& path, const QImage& bitmap,
              std::optional<QPoint> transparentAt, std::string* error)
{
    return saveEncodedImage(path, encodeGif(options, bitmap, transparentAt), "GIF", error);
}

} // namespace brevora
