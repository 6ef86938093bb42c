// The File menu's document commands: New, Close, Exit and the close query.
#include "canvas/ChildWin.h"
#include "model/Messenger.h"
#include "model/ObjectId.h"
#include "model/Pages.h"
#include "shell/BottomPanel.h"
#include "shell/DocSetupDialog.h"
#include "shell/MainForm.h"
#include "shell/Welcome.h"
#include "storage/DocumentFile.h"

#include <QDir>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTimer>

namespace brevora {

void TMainForm::FileNew1Execute()
{
    frmDocSetup->preset(prefs.defPageW, prefs.defPageH);
    if (frmDocSetup->exec() != QDialog::Accepted)
        return;
    const int w = frmDocSetup->pageWidth(), h = frmDocSetup->pageHeight();
    if (w < 10 || h < 10) {
        messenger().message("Setup", "Could not create new document. Minimum width and height is 10 pixels",
                            MessageIcon::Error);
        return;
    }
    newDocument(w, h, frmDocSetup->siteFolder(), frmDocSetup->resourceMode());
}

TMDIChild* TMainForm::newDocument(int width, int height, const QString& siteFolder, int resourceMode)
{
    if (width < 10 || height < 10) {
        messenger().message("Setup", "Could not create new document. Minimum width and height is 10 pixels",
                            MessageIcon::Error);
        return nullptr;
    }
    (void)resourceMode; // the document format keeps no resource mode
    TMDIChild* child = createMDIChild();
    child->doc.settings.pageW = width;
    child->doc.settings.pageH = height;
    if (!siteFolder.isEmpty() && QDir(siteFolder).exists())
        child->doc.settings.siteFolder = siteFolder.toStdString();
    child->marginX = child->doc.settings.marginX;
    child->marginY = child->doc.settings.marginY;
    if (!child->prepare()) {
        child->canClose = nullptr;
        if (QMdiSubWindow* sub = qobject_cast<QMdiSubWindow*>(child->parentWidget()))
            sub->close();
        return nullptr;
    }
    child->setSwapFile(QString::fromStdString(DocumentFile::newSwapPath(paths_.swapFolder.toStdString())));
    addPage(child->doc, false, child->prefs);
    child->showPageAt(child->doc.pages.count() - 1);
    child->setZoom(1.0);
    child->setModified(false);
    refreshPageSelector();
    updateActions();
    return child;
}

void TMainForm::FileClose1Execute()
{
    if (QMdiSubWindow* sub = mdiArea_->activeSubWindow())
        sub->close();
    else if (TMDIChild* c = activeChild())
        if (auto* sub2 = qobject_cast<QMdiSubWindow*>(c->parentWidget()))
            sub2->close();
}

void TMainForm::FileExit1Execute() { close(); }

bool TMainForm::closeQuery(TMDIChild* child)
{
    if (!child->modified())
        return true;
    const Answer a = messenger().ask("Brevora",
                                     "Would you like to save chages to " + child->windowTitle().toStdString()
                                         + " before closing?",
                                     MessageIcon::Warning, Buttons::YesNoCancel);
    switch (a) {
    case Answer::Yes: return saveDocument(child);
    case Answer::No: return true;
    case Answer::Cancel: return false;
    }
    return false;
}

void TMainForm::childClosed(TMDIChild* child)
{
    releaseDocument(child);
    if (lastActive_ == child)
        lastActive_ = nullptr;
    // The window is still listed until it is deleted; look again once it has gone.
    QMetaObject::invokeMethod(this, [this] {
        if (mdiArea_->subWindowList().isEmpty())
            bottom_->clearDocument();
        updateActions();
    }, Qt::QueuedConnection);
}

void TMainForm::openCommandLineDocument()
{
    cmdLineTimer_->stop();
    QString path = commandLine;
    // The stored command line keeps its quotes: take it without its first and last character.
    if (path.size() >= 2 && path.startsWith('"') && path.endsWith('"'))
        path = path.mid(1, path.size() - 2);
    if (frmWelcome)
        frmWelcome->close();
    if (!path.isEmpty())
        openDocument(path);
}

} // namespace brevora
