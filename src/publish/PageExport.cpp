/*
 * Writes a page's picture to a file. JPEG goes through writeJpeg with default encoding options,
 * while a bitmap is first encoded as BMP in memory and then saved by saveImageFile. The Text
 * format writes nothing and reports success.
 */
#include "publish/PageExport.h"

#include "builder/encoding/ImageFileOutput.h"
#include "builder/encoding/JpegWriter.h"

#include <QBuffer>

namespace brevora {

QString proposedExportName(const std::string& pageFileName)
{
    const QString name = QString::fromStdString(pageFileName);
    // Drops the last five characters, so "page1.html" becomes "page1"; a name of five characters
    // or fewer gives an empty name.
    return name.size() <= 5 ? QString() : name.left(name.size() - 5);
}

bool exportPagePicture(const QImage& picture, const QString& path, PageExportFormat format, std::string* error)
{
    if (format != PageExportFormat::Jpeg && format != PageExportFormat::Bitmap)
        return true; // "Text" writes nothing
    if (picture.isNull()) {
        if (error)
            *error = QStringLiteral("Cannot export an empty picture to \"%1\".").arg(path).toStdString();
        return false;
    }
    if (format == PageExportFormat::Jpeg)
        return writeJpeg(EncodingOptions{}, path, picture, error);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // Converting to RGB888 drops any alpha. Encoding into a memory buffer first means that a
    // failed encoding leaves no file behind.
    if (!picture.convertToFormat(QImage::Format_RGB888).save(&buffer, "BMP")) {
        if (error)
            *error = QStringLiteral("Cannot encode the picture \"%1\" as a bitmap.").arg(path).toStdString();
        return false;
    }
    return saveImageFile(path, bytes, error);
}

} // namespace brevora
