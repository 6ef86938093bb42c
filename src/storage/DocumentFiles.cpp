#include "storage/DocumentFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace brevora {

namespace {
QString q(const std::string& s) { return QString::fromStdString(s); }
QString claimPath(const QString& swap) { return swap + ".lock"; }
} // namespace

bool isTemplatePath(const std::string& path)
{
    return QFileInfo(q(path)).suffix().toUpper() == "BVT";
}

bool makeBackup(const std::string& document)
{
    const QString source = q(document);
    const QString target = q(backupPath(document));
    const QString partial = target + ".part";
    QFile::remove(partial);
    if (!QFile::copy(source, partial))
        return false;
    QFile::remove(target);
    return QFile::rename(partial, target);
}

SwapFileClaim::SwapFileClaim(const std::string& swapPath) : path_(swapPath)
{
    if (swapPath.empty())
        return;
    QDir().mkpath(QFileInfo(q(swapPath)).absolutePath());
    lock_ = std::make_unique<QLockFile>(claimPath(q(swapPath)));
    // Never stale by age: only a claim whose program has gone is taken over.
    lock_->setStaleLockTime(0);
    lock_->tryLock(0);
}

int removeLeftOverSwapFiles(const std::string& swapFolder)
{
    QDir dir(q(swapFolder));
    if (!dir.exists())
        return 0;
    int removed = 0;
    for (const QFileInfo& f : dir.entryInfoList({"*.tmp"}, QDir::Files)) {
        QLockFile claim(claimPath(f.absoluteFilePath()));
        claim.setStaleLockTime(0);
        // A claim held by a live program (this one included) keeps its file.
        if (!claim.tryLock(0))
            continue;
        removed += QFile::remove(f.absoluteFilePath()) ? 1 : 0;
        claim.unlock();
    }
    return removed;
}

} // namespace brevora
