// Opening, saving and releasing documents.
#include "canvas/ChildWin.h"
#include "shell/MainForm.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QMimeData>
#include <QUrl>

namespace brevora {

bool TMainForm::openDocument(const QString&)
{
    // Documents are read by the storage layer; this build has none yet.
    return false;
}

bool TMainForm::saveDocument(TMDIChild*)
{
    // Documents are written by the storage layer; this build has none yet.
    return false;
}

void TMainForm::releaseDocument(TMDIChild* child)
{
    if (!child->swapFile.isEmpty())
        QFile::remove(child->swapFile);
}

} // namespace brevora

namespace brevora {

QStringList droppedDocuments(const QList<QUrl>& urls)
{
    QStringList out;
    for (const QUrl& u : urls) {
        if (!u.isLocalFile())
            continue;
        const QString path = u.toLocalFile();
        // Exactly ".bvd": "SITE.BVD" is not a document to drop.
        if (path.endsWith(".bvd", Qt::CaseSensitive))
            out << path;
    }
    return out;
}

void TMainForm::dragEnterEvent(QDragEnterEvent* e)
{
    if (e->mimeData()->hasUrls())
        e->acceptProposedAction();
}

void TMainForm::dropEvent(QDropEvent* e)
{
    for (const QString& path : droppedDocuments(e->mimeData()->urls()))
        openDocument(path);
    e->acceptProposedAction();
}

} // namespace brevora
