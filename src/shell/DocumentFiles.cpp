// Opening, saving and closing documents: the lock, backups, templates, the recent list,
// dropped files and the swap files of the picture stores.
#include "canvas/ChildWin.h"
#include "canvas/ViewMath.h"
#include "model/Messenger.h"
#include "shell/ActionRegistry.h"
#include "shell/BottomPanel.h"
#include "shell/CommandList.h"
#include "shell/FileDialogs.h"
#include "shell/FontDialogs.h"
#include "shell/ImportHooks.h"
#include "shell/MainForm.h"
#include "shell/Palette.h"
#include "settings/PasswordStore.h"
#include "storage/DocumentFile.h"
#include "storage/DocumentFiles.h"
#include "storage/FileIDClass.h"
#include "storage/RecentDocuments.h"

#include <QAction>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QFileInfo>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMimeData>
#include <QScrollArea>
#include <QScrollBar>
#include <QUrl>

namespace brevora {

namespace {

// Filters are stored as caption|patterns pairs, with patterns separated by ';', and qtFilter turns
// them into Qt's form. Backups can be opened but not chosen when saving.
constexpr const char* kOpenFilter = "All Brevora Documents|*.bvd;*.bvt|Brevora Document|*.bvd|Brevora "
                                    "Template|*.bvt|Brevora Backup Document|*.bkp|All files (*.*)|*.*";
constexpr const char* kSaveFilter = "Brevora Document|*.bvd|Brevora Template|*.bvt";

std::string str(const QString& s) { return s.toStdString(); }

// Closes a window whose document could not be read, without asking anything.
void discardWindow(TMDIChild* child)
{
    // Clearing canClose and the modified flag lets the sub-window close without a save question.
    child->canClose = nullptr;
    child->setModified(false);
    if (auto* sub = qobject_cast<QMdiSubWindow*>(child->parentWidget()))
        sub->close();
}

} // namespace

// Keeps only local files ending in lower-case ".bvd". For example, "a.bvd" is kept, while "b.BVD",
// "t.bvt" and remote URLs are dropped.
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

QString TMainForm::chooseOpenName() { return askOpenFile(this, "Open", kOpenFilter, "bvd"); }

QString TMainForm::chooseSaveName() { return askSaveFile(this, "Save As", kSaveFilter, "bvd"); }

namespace {

void openRecent(TMainForm& f, int index)
{
    // Recent slot 0 is the action "Doc1", whose data holds the path. A missing action or an empty
    // path opens nothing.
    QAction* a = f.actions().action("Doc" + QString::number(index + 1));
    const QString path = a ? a->data().toString() : QString();
    if (!path.isEmpty())
        f.openDocument(path);
}

} // namespace

void registerDocumentCommands(CommandRegistry& r)
{
    r.add("FileOpen1", [](TMainForm& f) {
        const QString path = f.chooseOpenName();
        if (!path.isEmpty())
            f.openDocument(path);
    });
    r.add("FileSave1", [](TMainForm& f) {
        if (TMDIChild* c = f.activeChild())
            f.saveDocument(c);
    });
    r.add("FileSaveAs1", [](TMainForm& f) {
        if (TMDIChild* c = f.activeChild())
            f.saveDocumentAs(c);
    });
    // Five recent-document slots, Doc1 to Doc5.
    for (int i = 0; i < 5; ++i)
        r.add("Doc" + QString::number(i + 1), [i](TMainForm& f) { openRecent(f, i); });
}

bool TMainForm::openDocument(const QString& givenPath)
{
    // Making the path absolute lets a file reached by different relative paths find its open
    // window and its single lock.
    const QString path = QFileInfo(givenPath).absoluteFilePath();
    // A document that is already open is raised and activated rather than read a second time.
    if (TMDIChild* open = findChildByFile(path)) {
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
    if (!FileIDClass::acquire(str(path), messenger()))
        return false;
    // Decided from the path before the window's file name is cleared below.
    const bool isTemplate = isTemplatePath(str(path));

    TMDIChild* child = createMDIChild();
    child->fileName = path;
    PanelProgress progress(*bottom_);
    DocumentFile file(messenger(), progress);
    file.setSwapFolder(str(paths_.swapFolder));
    file.setInstalledFonts(&systemFonts());
    file.setFontDialog(&form<TfrmReplaceFonts>());
    // An older document may still carry its upload password; it moves into the user's
    // password store and never back into the file.
    file.setLegacyPasswordSink([](const UploadSettings& u) {
        return storeUploadPassword(u.server, u.login, u.password);
    });
    // On failure the name is cleared before the window closes, and the lock is released here,
    // once.
    if (!file.open(str(path), child->doc)) {
        child->fileName.clear();
        discardWindow(child);
        FileIDClass::release(str(path));
        return false;
    }
    // A template keeps the new window's default title.
    if (!isTemplate)
        child->setWindowTitle(QFileInfo(path).fileName());

    // The view is restored from the settings stored with the document. A zoom that is not allowed
    // falls back to 1.0, and the modified flag is cleared only after all of this.
    const DocumentSettings& s = child->doc.settings;
    child->marginX = s.marginX;
    child->marginY = s.marginY;
    child->showGuides = s.guidesShow;
    if (!child->prepare()) {
        child->fileName.clear();
        discardWindow(child);
        FileIDClass::release(str(path));
        return false;
    }
    child->setSwapFile(QString::fromStdString(file.swapPath()));
    child->setRulersVisible(s.rulersShow);
    child->showPageAt(0);
    child->setZoom(zoomAllowed(s.zoom) ? s.zoom : 1.0);
    child->showPage(s.activePage);
    child->ScrollBox1->horizontalScrollBar()->setValue(s.hScroll);
    child->ScrollBox1->verticalScrollBar()->setValue(s.vScroll);
    child->drawRulers();
    child->setModified(false);

    // A backup is made only when the preferences ask for one, and never of a template.
    if (prefs.backups && !isTemplate)
        makeBackup(str(path));
    if (isTemplate) {
        // A template opens untitled: the next Save asks for a name, and the template
        // itself is not held.
        child->fileName.clear();
        FileIDClass::release(str(path));
    }
    // Runs after the window is ready and unmodified, and before the page selector, palettes and
    // actions are refreshed.
    reImportOnOpen(*this, *child);
    refreshPageSelector();
    palettes_->documentOpened(false);
    updateActions();
    return true;
}

bool TMainForm::saveDocument(TMDIChild* child)
{
    if (!child)
        return false;
    child->edits().commitPending();
    // An untitled document first gets a name, made absolute and locked. Cancelling or failing to
    // lock returns false with nothing written.
    if (child->fileName.isEmpty()) {
        const QString chosen = chooseSaveName();
        if (chosen.isEmpty())
            return false;
        const QString path = QFileInfo(chosen).absoluteFilePath();
        if (!FileIDClass::acquire(str(path), messenger()))
            return false;
        child->fileName = path;
    }
    const std::string path = str(child->fileName);

    // The window's view state goes into the settings so that it is saved with the document. With
    // no current page, page 1 is stored.
    DocumentSettings& s = child->doc.settings;
    s.marginX = child->marginX;
    s.marginY = child->marginY;
    s.guidesShow = child->showGuides;
    s.rulersShow = child->rulersVisible();
    s.activePage = child->currentPage ? child->currentPage->pageNumber : 1;
    s.zoom = child->zoom;
    s.hScroll = child->ScrollBox1->horizontalScrollBar()->value();
    s.vScroll = child->ScrollBox1->verticalScrollBar()->value();

    PanelProgress progress(*bottom_);
    DocumentFile file(messenger(), progress);
    file.setSwapFolder(str(paths_.swapFolder));
    // A failed save keeps the window modified and the recent list unchanged.
    if (!file.save(path, child->doc, str(child->swapFile)))
        return false;

    child->setModified(false);
    child->setWindowTitle(QFileInfo(child->fileName).fileName());
    rememberRecent(recentDocs, path);
    // Only the recent list changes here; other values stay as the file has them.
    PreferencesClass stored = PreferencesClass::load(paths_.settingsFile);
    stored.docs = recentForPreferences(recentDocs);
    prefs.docs = stored.docs;
    stored.save(paths_.settingsFile);
    updateActions();
    return true;
}

bool TMainForm::saveDocumentAs(TMDIChild* child)
{
    if (!child)
        return false;
    const QString chosen = chooseSaveName();
    if (chosen.isEmpty())
        return false;
    const QString path = QFileInfo(chosen).absoluteFilePath();
    const QString old = child->fileName;
    // The old lock is released first. When the path is unchanged, the held lock is kept and no new
    // one is asked for.
    if (!old.isEmpty() && old != path)
        FileIDClass::release(str(old));
    if (old != path && !FileIDClass::acquire(str(path), messenger())) {
        // The document stays where it was, and keeps its lock.
        if (!old.isEmpty())
            FileIDClass::acquire(str(old), silentMessenger());
        return false;
    }
    child->fileName = path;
    // The file name is already set, so saveDocument does not ask for a name again.
    return saveDocument(child);
}

// Removes the swap file, forgets it, and releases the lock when the document has a name. Untitled
// documents and templates hold none.
void TMainForm::releaseDocument(TMDIChild* child)
{
    if (!child->swapFile.isEmpty())
        QFile::remove(child->swapFile);
    child->setSwapFile(QString());
    if (!child->fileName.isEmpty())
        FileIDClass::release(str(child->fileName));
}

void TMainForm::dragEnterEvent(QDragEnterEvent* e)
{
    // Any drag carrying URLs is accepted; droppedDocuments sorts out the documents only at the
    // drop.
    if (e->mimeData()->hasUrls())
        e->acceptProposedAction();
}

void TMainForm::dropEvent(QDropEvent* e)
{
    for (const QString& path : droppedDocuments(e->mimeData()->urls()))
        openDocument(path);
    // The drop is accepted even when none of its files was a document.
    e->acceptProposedAction();
}

void TMainForm::removeSwapFilesAtExit()
{
    removeLeftOverSwapFiles(str(paths_.swapFolder));
}

} // namespace brevora
