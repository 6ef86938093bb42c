// The File menu's document commands: New, Close, Exit and the close query.
#include "canvas/ChildWin.h"
#include "model/Messenger.h"
#include "model/ObjectId.h"
#include "model/Pages.h"
#include "canvas/DialogRunner.h"
#include "shell/BottomPanel.h"
#include "shell/CommandList.h"
#include "shell/Palette.h"
#include "shell/DocSetupDialog.h"
#include "shell/MainForm.h"
#include "shell/Welcome.h"
#include "storage/DocumentFile.h"

#include <QDir>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTimer>

namespace brevora {

namespace {

// The setup dialog starts from the default page size in the preferences. Its size is checked here
// and again by newDocument.
void fileNew(TMainForm& f)
{
    TfrmDocSetup& setup = *f.frmDocSetup;
    setup.preset(f.prefs.defPageW, f.prefs.defPageH);
    if (dialogs().exec(setup) != QDialog::Accepted)
        return;
    const int w = setup.pageWidth(), h = setup.pageHeight();
    if (!documentSizeAccepted(w, h, f.messenger()))
        return;
    f.newDocument(w, h, setup.siteFolder(), setup.resourceMode());
}

void fileClose(TMainForm& f)
{
    // The active sub-window is closed, or else the sub-window of the active child. Either close
    // goes through the usual close query.
    if (QMdiSubWindow* sub = f.mdiArea()->activeSubWindow())
        sub->close();
    else if (TMDIChild* c = f.activeChild())
        if (auto* sub2 = qobject_cast<QMdiSubWindow*>(c->parentWidget()))
            sub2->close();
}

} // namespace

void registerFileCommands(CommandRegistry& r)
{
    r.add("FileNew1", fileNew);
    r.add("FileClose1", fileClose);
    r.add("FileExit1", [](TMainForm& f) { f.close(); });
}

// Refuses a size documentSizeAccepted rejects. The site folder is taken only if it exists. When
// prepare fails, the window closes without a question and null is returned. On success the
// document gets a fresh swap file and one page, and it starts unmodified at zoom 1.0.
TMDIChild* TMainForm::newDocument(int width, int height, const QString& siteFolder, int resourceMode)
{
    if (!documentSizeAccepted(width, height, messenger()))
        return nullptr;
    TMDIChild* child = createMDIChild();
    // The window keeps it: the document format has no place for it.
    child->resourcesMode = resourceMode;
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
    // Shows the page at the last index, which is the page just added.
    child->showPageAt(child->doc.pages.count() - 1);
    child->setZoom(1.0);
    child->setModified(false);
    refreshPageSelector();
    palettes_->documentOpened(true);
    updateActions();
    return child;
}

bool TMainForm::closeQuery(TMDIChild* child)
{
    if (!child->modified())
        return true;
    // Yes returns whatever the save returns, so a cancelled or failed save keeps the window open.
    // No closes without saving, and Cancel keeps the window.
    const Answer a = messenger().ask("Brevora",
                                     "Would you like to save chages to " + child->windowTitle().toStdString()
                                         + " before closing?",
                                     MessageIcon::Warning, Buttons::YesNoCancel);
    switch (a) {
    case Answer::Yes: return saveDocument(child);
    case Answer::No: return true;
    case Answer::Cancel: return false;
    }
    // Reached only by an answer outside the three handled.
    return false;
}

void TMainForm::childClosed(TMDIChild* child)
{
    releaseDocument(child);
    if (lastActive_ == child)
        lastActive_ = nullptr;
    // The window is still listed until it is deleted; look again once it has gone.
    QMetaObject::invokeMethod(this, [this] {
        if (mdiArea_->subWindowList().isEmpty()) {
            bottom_->clearDocument();
            palettes_->lastChildClosed();
        }
        updateActions();
    }, Qt::QueuedConnection);
}

void TMainForm::openCommandLineDocument()
{
    // Stopping the timer makes this run once.
    cmdLineTimer_->stop();
    QString path = commandLine;
    // The stored command line keeps its quotes: take it without its first and last character.
    if (path.size() >= 2 && path.startsWith('"') && path.endsWith('"'))
        path = path.mid(1, path.size() - 2);
    // The welcome window closes even when there is no path to open.
    if (frmWelcome)
        frmWelcome->close();
    if (!path.isEmpty())
        openDocument(path);
}

} // namespace brevora
