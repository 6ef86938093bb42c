/*
 * Copies a document's picture and media source files, then the document and its extras file, into
 * one target folder, gathering each file's outcome in a CollectResult. collectFiles walks every
 * page's objects and hands each non-empty file path to the collect lambda, which checks the
 * source, looks for a same-named file in the target and otherwise calls copyInto. sameFile and
 * sameContent decide whether a file already in the target counts as collected. copyInto writes
 * through QSaveFile so a failed copy leaves no partial target. Progress is started before the
 * walk, stepped twice per page and finished at the end.
 */
#include "imports/CollectFiles.h"

#include "imports/ImportGrid.h"
#include "model/PageObjects.h"
#include "storage/DocumentExtrasFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace brevora {

namespace {

QString q(const std::string& s) { return QString::fromStdString(s); }

bool sameFile(const QString& a, const QString& b)
{
    // canonicalFilePath is empty for a path that does not exist, so a missing file never matches,
    // not even another missing one.
    const QString ca = QFileInfo(a).canonicalFilePath();
    return !ca.isEmpty() && ca == QFileInfo(b).canonicalFilePath();
}

bool sameContent(const QString& a, const QString& b)
{
    QFile fa(a), fb(b);
    // Unequal sizes settle it without reading; two empty files count as equal, since the loop
    // never runs.
    if (!fa.open(QIODevice::ReadOnly) || !fb.open(QIODevice::ReadOnly) || fa.size() != fb.size())
        return false;
    constexpr qint64 kChunk = 1 << 16;
    while (!fa.atEnd()) {
        const QByteArray x = fa.read(kChunk);
        // An empty read before the end is taken as a failure and reported as different content.
        if (x.isEmpty() || x != fb.read(kChunk))
            return false;
    }
    return true;
}

// Copies through a new file beside the target that is renamed over it at the end, so a
// failed copy leaves nothing half-written. An error text, or empty on success.
std::string copyInto(const QString& source, const QString& target)
{
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly))
        return in.errorString().toStdString();
    QSaveFile out(target);
    if (!out.open(QIODevice::WriteOnly))
        return out.errorString().toStdString();
    constexpr qint64 kChunk = 1 << 20;
    while (!in.atEnd()) {
        const QByteArray bytes = in.read(kChunk);
        // An empty chunk counts as failure only when the device reports an error; cancelWriting
        // discards the temporary file, so an existing target keeps its old bytes.
        if (bytes.isEmpty() && in.error() != QFileDevice::NoError) {
            out.cancelWriting();
            return in.errorString().toStdString();
        }
        if (out.write(bytes) != bytes.size()) {
            out.cancelWriting();
            return out.errorString().toStdString();
        }
    }
    // commit renames the temporary file over the target; until then nothing at the target path
    // changes.
    if (!out.commit())
        return out.errorString().toStdString();
    return {};
}

} // namespace

CollectResult collectFiles(const Document& doc, const std::string& documentPath, const std::string& folder,
                           Progress& progress)
{
    CollectResult result;
    const QDir target(q(folder));
    auto collect = [&](const std::string& path) {
        // Only the last path component is used, so sources from different folders with one name
        // share a target: with a/x.jpg then b/x.jpg, the first is copied and the second counts
        // only if its bytes match.
        const std::string name = importFileName(path);
        if (!importFileExists(path)) {
            result.notCollected.push_back(path + ": not found");
            return;
        }
        progress.note("Collecting: " + name);
        const QString source = q(path);
        const QString copy = target.filePath(q(name));
        if (QFileInfo::exists(copy)) {
            // Kept as it is; it counts when it is this very file or holds the same bytes.
            if (sameFile(source, copy) || sameContent(source, copy))
                ++result.collected;
            else
                result.notCollected.push_back(path + ": a different file named " + name + " is in the folder");
            return;
        }
        if (const std::string error = copyInto(source, copy); !error.empty())
            result.notCollected.push_back(path + ": " + error);
        else
            ++result.collected;
    };

    // Two steps per page, one before and one after its objects, so the bar reaches its end exactly
    // when the walk ends; a document with no pages starts the bar at zero.
    progress.start(2 * doc.pages.count());
    for (const PageHeaderList* page : doc.pages) {
        progress.step();
        for (const PageObjectBase* o : page->objects) {
            // Empty paths are skipped without being reported, so they count neither as collected
            // nor as not collected.
            if (const auto* picture = as<PictureBox>(o); picture && !picture->file.empty())
                collect(picture->file);
            else if (const auto* media = as<MediaBox>(o); media && !media->mediaFile.empty())
                collect(media->mediaFile);
        }
        progress.step();
    }

    const QString document = q(documentPath);
    if (!documentPath.empty() && QFileInfo(document).isFile()) {
        // Unlike the boxes' files, the document replaces any same-named file already in the
        // folder.
        const QString copy = target.filePath(QFileInfo(document).fileName());
        // Collecting into the document's own folder leaves the document alone.
        if (!sameFile(document, copy)) {
            progress.note("Collecting: " + QFileInfo(document).fileName().toStdString());
            if (const std::string error = copyInto(document, copy); !error.empty())
                result.notCollected.push_back(documentPath + ": " + error);
            else
                result.documentCopied = true;
            // The settings kept beside the document go with it.
            const QString extras = q(documentExtrasPath(documentPath));
            // The extras go only with a successful document copy, and their target name is derived
            // from the copy's path just as the source's is from documentPath.
            if (result.documentCopied && QFileInfo(extras).isFile())
                if (const std::string error = copyInto(extras, q(documentExtrasPath(copy.toStdString())));
                    !error.empty())
                    result.notCollected.push_back(extras.toStdString() + ": " + error);
        }
    }
    progress.finish();
    return result;
}

} // namespace brevora
