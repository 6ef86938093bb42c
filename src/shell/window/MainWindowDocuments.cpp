// The main window's documents: opening, saving and closing them (the lock, backups,
// templates, the recent list), new documents, the command-line document, dropped files and
// the swap files of the picture stores.
#include "canvas/DocumentWindow.h"
#include "canvas/ViewMath.h"
#include "model/Messenger.h"
#include "shell/window/ActionRegistry.h"
#include "shell/window/BottomPanel.h"
#include "shell/dialogs/FileDialogs.h"
#include "shell/dialogs/DocumentSetupDialog.h"
#include "shell/dialogs/FontDialogs.h"
#include "shell/window/MainWindow.h"
#include "shell/palettes/Palette.h"
#include "settings/PasswordStore.h"
#include "model/Pages.h"
#include "shell/dialogs/WelcomeDialog.h"
#include "storage/DocumentFile.h"
#include "storage/DocumentFiles.h"
#include "storage/DocumentLock.h"
#include "storage/RecentDocuments.h"

#include <QAction>
#include <QDragEnterEvent>
#include <QDir>
#include <QDropEvent>
#include <QFile>
#include <QFileInfo>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMimeData>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QUrl>

namespace brevora {

namespace {

// Each description is followed by its pattern list, all separated by bars; backups (*.bkp) and any
// file can be picked when opening.
constexpr const char* kOpenFilter = "All Brevora Documents|*.bvd;*.bvt|Brevora Document|*.bvd|Brevora "
                                    "Template|*.bvt|Brevora Backup Document|*.bkp|All files (*.*)|*.*";
// Saving offers only documents and templates, so a backup that was opened is saved as one of
// these.
constexpr const char* kSaveFilter = "Brevora Document|*.bvd|Brevora Template|*.bvt";

// Storage, lock and backup calls take std::string paths, so every QString path goes through here.
std::string str(const QString& s) { return s.toStdString(); }

// Closes a window whose document could not be read, without asking anything.
void discardWindow(DocumentWindow* child)
{
    // With the modified flag cleared, closeQuery returns true without asking, so the window closes
    // at once.
    child->canClose = nullptr;
    child->setModified(false);
    if (auto* sub = qobject_cast<QMdiSubWindow*>(child->parentWidget()))
        sub->close();
}

} // namespace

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

QString MainWindow::chooseOpenName() { return askOpenFile(this, "Open", kOpenFilter, "bvd"); }

QString MainWindow::chooseSaveName() { return askSaveFile(this, "Save As", kSaveFilter, "bvd"); }

// Returns true when the document is shown, either by bringing its open window forward or by
// reading it into a new window. The path is made absolute first, so one file reached by two
// relative names matches findChildByFile and takes a single lock.
bool MainWindow::openDocument(const QString& givenPath)
{
    const QString path = QFileInfo(givenPath).absoluteFilePath();
    if (DocumentWindow* open = findChildByFile(path)) {
        if (auto* sub = qobject_cast<QMdiSubWindow*>(open->parentWidget())) {
            sub->raise();
            mdiArea_->setActiveSubWindow(sub);
        }
        return true;
    }
    // A missing file is refused before a lock is written for it.
    if (!QFileInfo(path).isFile()) {
        messenger().message("Brevora", "File not found.", MessageIcon::Warning);
        return false;
    }
    // The lock is taken before any window exists, so every later failure below has to release it
    // again.
    if (!DocumentLock::acquire(str(path), messenger()))
        return false;
    const bool isTemplate = isTemplatePath(str(path));

    DocumentWindow* child = createDocumentWindow();
    child->fileName = path;
    PanelProgress progress(*bottom_);
    DocumentFile file(messenger(), progress);
    file.setSwapFolder(str(paths_.swapFolder));
    file.setInstalledFonts(&systemFonts());
    file.setFontDialog(&form<ReplaceFontsDialog>());
    // An older document may still carry its upload password; it moves into the user's
    // password store and never back into the file.
    file.setLegacyPasswordSink([](const UploadSettings& u) {
        return storeUploadPassword(u.server, u.login, u.password);
    });
    // Clearing the name first leaves releaseDocument nothing to release for this window; the lock
    // is released on the following line instead.
    if (!file.open(str(path), child->doc)) {
        child->fileName.clear();
        discardWindow(child);
        DocumentLock::release(str(path));
        return false;
    }
    if (!isTemplate)
        child->setWindowTitle(QFileInfo(path).fileName());

    // The view is rebuilt from the settings stored in the file: margins and guides go in before
    // prepare, and rulers, zoom, page and scroll positions after it.
    const DocumentSettings& s = child->doc.settings;
    child->marginX = s.marginX;
    child->marginY = s.marginY;
    child->showGuides = s.guidesShow;
    if (!child->prepare()) {
        child->fileName.clear();
        discardWindow(child);
        DocumentLock::release(str(path));
        return false;
    }
    child->setSwapFile(QString::fromStdString(file.swapPath()));
    child->setRulersVisible(s.rulersShow);
    child->showPageAt(0);
    // A stored zoom that zoomAllowed rejects falls back to 100%.
    child->setZoom(zoomAllowed(s.zoom) ? s.zoom : 1.0);
    child->showPage(s.activePage);
    // A scroll bar clamps setValue to its current range, so the stored positions are applied only
    // after the zoom and the page have sized the view.
    child->scrollArea->horizontalScrollBar()->setValue(s.hScroll);
    child->scrollArea->verticalScrollBar()->setValue(s.vScroll);
    child->drawRulers();
    // Rebuilding the view may have marked the document changed; clearing the flag lets a freshly
    // opened document close without a save question.
    child->setModified(false);

    // The backup is taken only after the read succeeded, and never for templates.
    if (prefs.backups && !isTemplate)
        makeBackup(str(path));
    if (isTemplate) {
        // A template opens untitled: the next Save asks for a name, and the template
        // itself is not held.
        child->fileName.clear();
        DocumentLock::release(str(path));
    }
    emit documentOpened(child);
    refreshPageSelector();
    palettes_->documentOpened(false);
    updateActions();
    return true;
}

bool MainWindow::saveDocument(DocumentWindow* child)
{
    if (!child)
        return false;
    // Pending edits are committed before anything is read from the document, so the file includes
    // them.
    child->edits().commitPending();
    // An untitled document asks for a name and locks it. Cancelling the dialog, or failing to get
    // the lock, returns false and changes nothing.
    if (child->fileName.isEmpty()) {
        const QString chosen = chooseSaveName();
        if (chosen.isEmpty())
            return false;
        const QString path = QFileInfo(chosen).absoluteFilePath();
        if (!DocumentLock::acquire(str(path), messenger()))
            return false;
        child->fileName = path;
    }
    const std::string path = str(child->fileName);

    // Writes the view state into the settings that openDocument reads back. When there is no
    // current page, page 1 is stored.
    DocumentSettings& s = child->doc.settings;
    s.marginX = child->marginX;
    s.marginY = child->marginY;
    s.guidesShow = child->showGuides;
    s.rulersShow = child->rulersVisible();
    s.activePage = child->currentPage ? child->currentPage->pageNumber : 1;
    s.zoom = child->zoom;
    s.hScroll = child->scrollArea->horizontalScrollBar()->value();
    s.vScroll = child->scrollArea->verticalScrollBar()->value();

    PanelProgress progress(*bottom_);
    DocumentFile file(messenger(), progress);
    file.setSwapFolder(str(paths_.swapFolder));
    // On failure the document stays modified and keeps its name and its lock.
    if (!file.save(path, child->doc, str(child->swapFile)))
        return false;

    child->setModified(false);
    child->setWindowTitle(QFileInfo(child->fileName).fileName());
    rememberRecent(recentDocs, path);
    // Only the recent list changes here; other values stay as the file has them.
    Preferences stored = Preferences::load(paths_.settingsFile);
    stored.docs = recentForPreferences(recentDocs);
    prefs.docs = stored.docs;
    stored.save(paths_.settingsFile);
    updateActions();
    return true;
}

bool MainWindow::saveDocumentAs(DocumentWindow* child)
{
    if (!child)
        return false;
    const QString chosen = chooseSaveName();
    if (chosen.isEmpty())
        return false;
    const QString path = QFileInfo(chosen).absoluteFilePath();
    const QString old = child->fileName;
    // Saving under the same name runs neither the release nor the acquire, so the lock already
    // held stays in place.
    if (!old.isEmpty() && old != path)
        DocumentLock::release(str(old));
    if (old != path && !DocumentLock::acquire(str(path), messenger())) {
        // The document stays where it was, and keeps its lock.
        if (!old.isEmpty())
            DocumentLock::acquire(str(old), silentMessenger());
        return false;
    }
    // With a name set, saveDocument skips its own name question and writes to this path.
    child->fileName = path;
    return saveDocument(child);
}

void MainWindow::releaseDocument(DocumentWindow* child)
{
    // The swap name is cleared afterwards, so a second call removes no file again.
    if (!child->swapFile.isEmpty())
        QFile::remove(child->swapFile);
    child->setSwapFile(QString());
    if (!child->fileName.isEmpty())
        DocumentLock::release(str(child->fileName));
}

void MainWindow::dragEnterEvent(QDragEnterEvent* e)
{
    // Any drag carrying URLs is accepted; filtering to documents happens at the drop, so other
    // files are accepted here but open nothing.
    if (e->mimeData()->hasUrls())
        e->acceptProposedAction();
}

void MainWindow::dropEvent(QDropEvent* e)
{
    // Each document is opened on its own, and openDocument reports its own failures; the drop is
    // accepted either way.
    for (const QString& path : droppedDocuments(e->mimeData()->urls()))
        openDocument(path);
    e->acceptProposedAction();
}

void MainWindow::removeSwapFilesAtExit()
{
    removeLeftOverSwapFiles(str(paths_.swapFolder));
}

// Returns null, leaving no window open, when the size is refused or prepare fails. Otherwise it
// returns an unmodified, untitled one-page document at 100% zoom with a freshly named swap file.
DocumentWindow* MainWindow::newDocument(int width, int height, const QString& siteFolder, int resourceMode)
{
    if (!documentSizeAccepted(width, height, messenger()))
        return nullptr;
    DocumentWindow* child = createDocumentWindow();
    // Kept beside the document file, which has no place for it.
    child->doc.extras.resourcesMode = resourceMode;
    child->doc.settings.pageW = width;
    child->doc.settings.pageH = height;
    // A folder that is not there yet is kept: Build Site offers to make it.
    if (!siteFolder.isEmpty())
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
    // addPage appends the first page, and showPageAt(count - 1) shows the page just added.
    addPage(child->doc, false, child->prefs);
    child->showPageAt(child->doc.pages.count() - 1);
    child->setZoom(1.0);
    child->setModified(false);
    refreshPageSelector();
    palettes_->documentOpened(true);
    updateActions();
    return child;
}

bool MainWindow::closeQuery(DocumentWindow* child)
{
    // Returns true when the window may close.
    if (!child->modified())
        return true;
    const Answer a = messenger().ask("Brevora",
                                     "Would you like to save changes to " + child->windowTitle().toStdString()
                                         + " before closing?",
                                     MessageIcon::Warning, Buttons::YesNoCancel);
    switch (a) {
    // A cancelled name dialog or a failed save makes saveDocument return false, which keeps the
    // window open.
    case Answer::Yes: return saveDocument(child);
    case Answer::No: return true;
    case Answer::Cancel: return false;
    }
    // Any other answer keeps the window open.
    return false;
}

void MainWindow::childClosed(DocumentWindow* child)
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

void MainWindow::openCommandLineDocument()
{
    // Stopping the timer first keeps this from running again. For example, "C:\My Site\a.bvd" with
    // its quotes becomes C:\My Site\a.bvd, while a lone quote is left as it is.
    cmdLineTimer_->stop();
    QString path = commandLine;
    // The stored command line keeps its quotes: take it without its first and last character.
    if (path.size() >= 2 && path.startsWith('"') && path.endsWith('"'))
        path = path.mid(1, path.size() - 2);
    if (welcomeDialog)
        welcomeDialog->close();
    if (!path.isEmpty())
        openDocument(path);
    // ready is emitted whether or not a path was given or opened.
    emit ready();
}

} // namespace brevora
