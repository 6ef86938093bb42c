/*
 * Loads a picture file whose decoder is chosen by its extension. The file is read whole into a
 * buffer that each thread keeps and reuses. JPEG goes to its own decoder, which can shrink the
 * picture while decoding to the smallest scale the caller accepts. An EPS file is decoded through
 * its TIFF preview, and every other format through GraphicsMagick by coder name. loadPicture and
 * loadPictureReduced only pass a fixed scale to loadPictureScaled, and the caller's bitmap and
 * size change only on success.
 */
#include "imports/PictureLoader.h"

#include "imports/EpsPreview.h"
#include "imports/JpegDecoder.h"
#include "imports/MagickDecoder.h"
#include "imports/PictureFormats.h"
#include "imports/PictureLimits.h"

#include <QFile>

namespace brevora {

namespace {

// The GraphicsMagick coder for each decoder; null where the library has
// none, so that such files fail like corrupt ones.
const char* magickCoder(PictureDecoder decoder)
{
    // Every enumerator has a case; the return after the switch covers only a value outside the
    // enum.
    switch (decoder) {
    case PictureDecoder::Tiff: return "TIFF";
    case PictureDecoder::EpsTiffPreview: return "TIFF";
    case PictureDecoder::Sgi: return "SGI";
    case PictureDecoder::Targa: return "TGA";
    case PictureDecoder::Pcx: return "PCX";
    case PictureDecoder::PhotoCd: return "PCD";
    case PictureDecoder::PortablePixmap: return "PNM";
    case PictureDecoder::DrHaloCut: return "CUT";
    case PictureDecoder::WavefrontRla: return "RLA";
    case PictureDecoder::Photoshop: return "PSD";
    case PictureDecoder::Png: return "PNG";
    case PictureDecoder::Gif: return "GIF";
    case PictureDecoder::WindowsBitmap: return "BMP";
    // decode handles Jpeg before it asks for a coder, so it never reaches here. The other two get
    // no coder, and decode fails for them.
    case PictureDecoder::Jpeg:
    case PictureDecoder::AnimatorCel:
    case PictureDecoder::PaintShopPro: return nullptr;
    }
    return nullptr;
}

// The bytes of a file, read into a buffer that each thread keeps for its next picture:
// a batch of imports reads file after file without fresh memory for each. A buffer that
// grew beyond kKeptBufferBytes is let go after use.
constexpr qsizetype kKeptBufferBytes = 32 * 1024 * 1024;

// Every FileBytes on a thread shares the one static buffer, so bytes() is valid only until the
// next read on that thread.
class FileBytes {
public:
    // Runs after decode is finished with the bytes, so a buffer over 32 MiB is released only once
    // it is no longer used.
    ~FileBytes()
    {
        if (buffer().capacity() > kKeptBufferBytes)
            buffer() = QByteArray();
    }
    bool read(const QString& path)
    {
        QFile file(path);
        // The size is checked before any allocation, so a file over 512 MiB fails without a byte
        // being read.
        if (!file.open(QIODevice::ReadOnly) || file.size() > kMaxPictureFileBytes)
            return false;
        QByteArray& b = buffer();
        b.resize(qsizetype(file.size()));
        const qint64 got = file.read(b.data(), b.size());
        if (got < 0 || file.error() != QFileDevice::NoError)
            return false;
        b.resize(qsizetype(got));
        return true;
    }
    // The bytes read, without a copy.
    QByteArray bytes() const { return QByteArray::fromRawData(buffer().constData(), buffer().size()); }

private:
    static QByteArray& buffer()
    {
        thread_local QByteArray kept;
        return kept;
    }
};

bool decode(PictureDecoder decoder, const QByteArray& bytes,
            const std::function<double(QSize)>& minScaleFor, QImage& bitmap, QSize& fullSize)
{
    if (decoder == PictureDecoder::Jpeg) {
        // The JPEG header is read first so that minScaleFor can choose a scale from the real size;
        // decodeJpeg then fills fullSize itself.
        QSize size;
        return readJpegSize(bytes, size) && decodeJpeg(bytes, bitmap, &fullSize, minScaleFor(size));
    }
    const char* coder = magickCoder(decoder);
    if (!coder)
        return false;
    bool ok = false;
    // An EPS file without a TIFF preview fails here, just like a corrupt file.
    if (decoder == PictureDecoder::EpsTiffPreview) {
        const std::optional<QByteArray> preview = epsTiffPreview(bytes);
        ok = preview && decodeWithMagick(*preview, coder, bitmap);
    } else {
        ok = decodeWithMagick(bytes, coder, bitmap);
    }
    // These decoders never reduce the picture, so the bitmap's size is the picture's own size.
    if (ok)
        fullSize = bitmap.size();
    return ok;
}

} // namespace

bool loadPictureScaled(const QString& path, const std::function<double(QSize)>& minScaleFor,
                       QImage& bitmap, QSize& fullSize, std::string* message)
{
    // Cleared first, so every failure except an unknown extension leaves the message empty.
    if (message)
        message->clear();
    // The extension is checked before the file is opened, so an unknown type reports its message
    // even for a missing file.
    const std::optional<PictureDecoder> decoder = decoderForPath(path);
    if (!decoder) {
        if (message)
            *message = kUnknownPictureTypeMessage;
        return false;
    }
    FileBytes file;
    if (!file.read(path))
        return false;
    // Decoded into locals, so the caller's bitmap and fullSize stay as they were on failure.
    QImage decoded;
    QSize size;
    if (!decode(*decoder, file.bytes(), minScaleFor, decoded, size))
        return false;
    bitmap = std::move(decoded);
    fullSize = size;
    return true;
}

bool loadPictureReduced(const QString& path, double minScale, QImage& bitmap, QSize& fullSize,
                        std::string* message)
{
    // The scale is the same whatever size the header reports.
    return loadPictureScaled(path, [minScale](QSize) { return minScale; }, bitmap, fullSize, message);
}

bool loadPicture(const QString& path, QImage& bitmap, std::string* message)
{
    QSize fullSize;
    // A scale of 1.0 asks for no reduction; the size is discarded.
    return loadPictureReduced(path, 1.0, bitmap, fullSize, message);
}

} // namespace brevora
