/*
 * Opens and saves a whole document by pairing DocumentCodec, which handles the document records,
 * with PictureStore, which handles the picture section kept in a swap file. open decodes into a
 * fresh Document and hands it, the swap path and the reader's flags over only after every step has
 * succeeded. save writes the codec output to an unused temporary file beside the target, appends
 * the pictures still referenced from the swap file, optionally flushes it, copies the old
 * permissions and renames it over the target. The extras file is written only after the document
 * is in place.
 */
#include "storage/DocumentFile.h"

#include "storage/DocumentExtrasFile.h"

#include "model/ObjectId.h"
#include "storage/DocumentCodec.h"
#include "storage/PictureStore.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

namespace brevora {

namespace {

constexpr const char* kCaption = "Brevora";

// Flushes a written file to the disk before it replaces a document.
bool syncFile(const QString& path)
{
    // fdatasync needs a descriptor, so the file is reopened here; if it cannot be opened, that
    // counts as a failed flush and save gives up.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool ok = ::fdatasync(fd) == 0;
    ::close(fd);
    return ok;
}

// Builds folder/prefix<id>.tmp from a new Object ID and steps to the next ID while a file of that
// name exists; for example prefix "~tmp-save" and id 42 give folder/~tmp-save42.tmp.
QString unusedName(const QString& folder, const QString& prefix)
{
    std::int32_t id = newObjectID();
    for (;;) {
        const QString name = folder + "/" + prefix + QString::number(id) + ".tmp";
        if (!QFileInfo::exists(name))
            return name;
        id = nextObjectID();
    }
}

} // namespace

DocumentFile::DocumentFile(Messenger& messenger, Progress& progress)
    : messenger_(messenger), progress_(progress), swapFolder_(defaultSwapFolder())
{
}

std::string DocumentFile::defaultSwapFolder()
{
    // GenericCacheLocation is usually ~/.cache on Linux, which gives the ~/.cache/Brevora default.
    return (QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation) + "/Brevora").toStdString();
}

std::string DocumentFile::newSwapPath(const std::string& folder)
{
    return unusedName(QString::fromStdString(folder), QString()).toStdString();
}

bool DocumentFile::open(const std::string& path, Document& doc)
{
    // The per-document state is cleared first, so after a failed open the accessors describe no
    // document.
    swapPath_.clear();
    picOffset_ = 0;
    legacyPasswordFound_ = legacyPasswordStored_ = oldFormat_ = false;
    if (!QFileInfo(QString::fromStdString(path)).isFile()) {
        messenger_.message(kCaption, "File not found.", MessageIcon::Warning);
        return false;
    }

    DocumentCodec reader(messenger_, progress_);
    reader.setInstalledFonts(fonts_);
    reader.setFontDialog(fontDialog_);
    // Decoding into a local Document and moving it into doc only at the end keeps doc unchanged on
    // every early return.
    Document fresh;
    if (!reader.read(path, fresh))
        return false;

    // A swap name is chosen even without pictures; swapPath_ then names a file that was never
    // created.
    const std::string swap = newSwapPath(swapFolder_);
    if (reader.picOffset() != 0) {
        QDir().mkpath(QString::fromStdString(swapFolder_));
        PictureStore mmi(messenger_);
        if (!mmi.extractFromDocument(path, reader.picOffset(), swap))
            return false;
        // clean needs the decoded document to mark the pictures nothing refers to; if it fails,
        // the swap file just extracted is deleted.
        if (!mmi.clean(swap, fresh)) {
            QFile::remove(QString::fromStdString(swap));
            return false;
        }
        if (mmi.damaged())
            messenger_.message(kCaption,
                               "Some pictures of this document are damaged. They were left out.",
                               MessageIcon::Warning);
    }

    // Extras are read only once the pictures are in place, so a failed open never reports extras
    // problems.
    fresh.extras = readDocumentExtras(path, messenger_);
    doc = std::move(fresh);
    swapPath_ = swap;
    picOffset_ = reader.picOffset();
    oldFormat_ = reader.oldFormat();
    legacyPasswordFound_ = reader.legacyPasswordFound();
    // Older documents kept the upload password in the file; it belongs in the user's
    // protected password store, and the next save leaves it out of the file.
    if (legacyPasswordFound_ && passwordSink_)
        legacyPasswordStored_ = passwordSink_(doc.upload);
    return true;
}

bool DocumentFile::save(const std::string& path, const Document& doc, const std::string& swapPath)
{
    picOffset_ = 0;
    const QFileInfo target(QString::fromStdString(path));
    // Keeping the temporary file in the target's folder keeps the final rename within one
    // filesystem, where std::rename can replace the file.
    const QString temp = unusedName(target.absolutePath(), QStringLiteral("~tmp-save"));
    const std::string tempPath = temp.toStdString();

    auto notWritten = [&] {
        messenger_.message(kCaption, "Could not save the document. The file " + tempPath + " could not be written.",
                           MessageIcon::Error);
    };

    DocumentCodec writer(messenger_, progress_);
    if (!writer.write(tempPath, doc)) {
        QFile::remove(temp);
        notWritten();
        return false;
    }
    // With an empty or missing swap path the saved file gets no picture section and picOffset_
    // stays 0.
    if (!swapPath.empty() && QFileInfo::exists(QString::fromStdString(swapPath))) {
        PictureStore mmi(messenger_);
        if (!mmi.appendToDocument(swapPath, tempPath, referencedPictureIDs(doc), &picOffset_)) {
            QFile::remove(temp);
            return false;
        }
    }
    // The flush comes before the rename so that the name never points at contents still only in
    // the page cache.
    if (syncToDisk_ && !syncFile(temp)) {
        QFile::remove(temp);
        notWritten();
        return false;
    }
    // An existing document's permissions carry over; a new document keeps the temporary file's
    // default permissions.
    if (target.exists())
        QFile::setPermissions(temp, QFile::permissions(target.absoluteFilePath()));
    // One rename replaces the document: readers see the old file or the new one, never
    // a mixture. When it fails the saved document stays in the temporary file.
    if (std::rename(tempPath.c_str(), target.absoluteFilePath().toStdString().c_str()) != 0) {
        messenger_.message(kCaption, "Could not replace " + path + ". The saved document was left in " + tempPath + ".",
                           MessageIcon::Error);
        return false;
    }
    // The document is saved; settings that could not be kept beside it are reported.
    writeDocumentExtras(target.absoluteFilePath().toStdString(), doc.extras, messenger_);
    return true;
}

} // namespace brevora
