/*
 * Turns encoder output into files on disk through QSaveFile, which writes beside the path and puts
 * the file in place only on commit. saveEncodedImage also treats empty encoder output as a
 * failure.
 */
#include "builder/encoding/ImageFileOutput.h"

#include <QSaveFile>

namespace brevora {

bool saveImageFile(const QString& path, const QByteArray& bytes, std::string* error)
{
    QSaveFile file(path);
    // The chain stops at the first failure, so commit runs only after every byte was written;
    // otherwise the uncommitted temporary is discarded.
    const bool ok = file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size()
        && file.commit();
    if (!ok && error)
        *error = QStringLiteral("Cannot create file \"%1\". %2").arg(path, file.errorString()).toStdString();
    return ok;
}

bool saveEncodedImage(const QString& path, const QByteArray& bytes, const char* formatName,
                      std::string* error)
{
    if (bytes.isEmpty()) {
        if (error)
            *error = QStringLiteral("Cannot encode the picture \"%1\" as %2.")
                         .arg(path, QLatin1String(formatName))
                         .toStdString();
        return false;
    }
    return saveImageFile(path, bytes, error);
}

} // namespace brevora
