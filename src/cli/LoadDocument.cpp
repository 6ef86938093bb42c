/*
 * Reads a document with its own messenger for the commands that only inspect it. It copies the
 * reader's format details into the result and, when the file has a picture section, lists that
 * section's records starting at its offset.
 */
#include "cli/LoadDocument.h"

#include "cli/Command.h"
#include "storage/DocumentCodec.h"

#include <QFile>
#include <QFileInfo>

namespace brevora::cli {

int loadDocument(const std::string& path, LoadedDocument& out)
{
    CliMessenger messenger;
    if (!QFileInfo(QString::fromStdString(path)).isFile()) {
        messenger.message("Brevora", "File not found.", MessageIcon::Warning);
        return kExitRefused;
    }
    DocumentCodec reader(messenger);
    if (!reader.read(path, out.doc)) {
        // The reader reports through the messenger, so the generic line appears only when it
        // printed nothing.
        if (messenger.count == 0)
            printError("could not read " + path);
        return kExitRefused;
    }
    out.version = reader.version();
    out.fileVersion = reader.fileVersion();
    out.picOffset = reader.picOffset();
    out.storedFonts = reader.fontList();
    out.legacyPasswordFound = reader.legacyPasswordFound();
    // An offset of 0 means there is no picture section, and the pictures list stays empty.
    if (out.picOffset != 0) {
        QFile file(QString::fromStdString(path));
        if (!file.open(QIODevice::ReadOnly) || !file.seek(out.picOffset)
            || !PictureStore::listRecords(file, true, out.pictures, &out.picturesDamaged)) {
            messenger.message("Error", "This is not a valid Multi Image File", MessageIcon::Error);
            return kExitRefused;
        }
    }
    return kExitOk;
}

} // namespace brevora::cli
