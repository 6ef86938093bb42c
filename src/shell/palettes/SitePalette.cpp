/*
 * Drives the site manager: a folder tree over one file-system model, and a list view and a details
 * tree that share a second model and follow the folder picked in the tree. setupForDocument runs
 * on every show, and from refill when the document or its site folder has changed; it picks the
 * mode and calls rootAt, which roots the tree and passes the folder to list to showFolder.
 * setupFor_, setupFolder_ and setUp_ remember what the tree was last rooted for, so a refill that
 * brings nothing new leaves browsing alone. Pages dropped on the tree come through pageDropped to
 * putPageIntoFolder, which writes the page's folder inside an edit.
 */
#include "shell/palettes/SitePalette.h"

#include "canvas/DocumentWindow.h"
#include "model/Pages.h"
#include "shell/palettes/FolderBrowsing.h"
#include "shell/palettes/PageLayoutPalette.h"

#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QListView>
#include <QMenuBar>
#include <QMimeData>
#include <QPushButton>
#include <QSplitter>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace brevora {

namespace {

// Null mime data counts as no page, so each drag handler can pass the event's data unchecked.
bool carriesPage(const QMimeData* data) { return data && data->hasFormat(kPageDragFormat); }

// Makes a path absolute against the working directory and removes "." and ".." levels and doubled
// separators, so two spellings of one folder compare equal.
QString cleanAbsolute(const QString& path) { return QDir::cleanPath(QFileInfo(path).absoluteFilePath()); }

} // namespace

QString SiteFolderTree::folderAt(const QPoint& p) const
{
    // Without a file-system model there is no path to give, so an empty string comes back.
    const auto* files = qobject_cast<const QFileSystemModel*>(model());
    if (!files)
        return {};
    const QModelIndex index = indexAt(p);
    // Over blank space indexAt gives an invalid index, and the root index stands in, so a drop
    // there goes to the folder the tree is rooted at.
    return files->filePath(index.isValid() ? index : rootIndex());
}

void SiteFolderTree::dragEnterEvent(QDragEnterEvent* e)
{
    if (carriesPage(e->mimeData()))
        e->acceptProposedAction();
    else
        e->ignore();
}

void SiteFolderTree::dragMoveEvent(QDragMoveEvent* e)
{
    if (!carriesPage(e->mimeData())) {
        e->ignore();
        return;
    }
    // Copy, so the drag source never removes the page it sent.
    e->setDropAction(Qt::CopyAction);
    e->accept();
}

void SiteFolderTree::dropEvent(QDropEvent* e)
{
    // Only pages are taken; files dropped here are neither moved nor copied.
    if (!carriesPage(e->mimeData())) {
        e->ignore();
        return;
    }
    bool ok = false;
    // The page travels as its ID in text form; data that does not parse as a number is still
    // accepted as a drop but emits nothing.
    const std::int32_t id = e->mimeData()->data(kPageDragFormat).toInt(&ok);
    e->setDropAction(Qt::CopyAction);
    e->accept();
    if (ok)
        emit pageDropped(id, folderAt(e->position().toPoint()));
}

SitePalette::SitePalette(PaletteHost& host) : Palette(host, "Site")
{
    setObjectName("frmSite");
    // This model feeds both file views; the tree has its own model, so the tree and the file views
    // can be rooted at different folders.
    files_ = fileSystemModel(this, QDir::AllEntries | QDir::NoDotAndDotDot);

    menuBar = new QMenuBar(this);
    QMenu* view = menuBar->addMenu("View");
    // Style numbers follow setViewStyle: 0 and 1 are icons, 2 is the list and 3 the details view.
    view->addAction("Thumbnails", this, [this] { setViewStyle(0); });
    view->addAction("Tiles");
    view->addAction("Icons", this, [this] { setViewStyle(1); });
    view->addAction("List", this, [this] { setViewStyle(2); });
    view->addAction("Details", this, [this] { setViewStyle(3); });
    QMenu* site = menuBar->addMenu("Site");
    // These only hand named commands to the host; the palette does no building or uploading
    // itself.
    site->addAction("Build Site", this, [this] { host_.runCommand("BuildSite1"); });
    site->addAction("Upload Site", this, [this] { host_.runCommand("UploadSite1"); });

    tvFolders = new SiteFolderTree;
    showFolderTree(*tvFolders, this, folders_);
    // DropOnly lets the tree take drops but never start a drag of its own.
    tvFolders->setAcceptDrops(true);
    tvFolders->setDragDropMode(QAbstractItemView::DropOnly);

    lvFiles = new QListView;
    lvFiles->setObjectName("lvFiles");
    lvFiles->setAccessibleName("Files");
    lvFiles->setModel(files_);
    tvFiles = new QTreeView;
    tvFiles->setObjectName("tvFiles");
    tvFiles->setAccessibleName("Files");
    tvFiles->setModel(files_);
    tvFiles->setRootIsDecorated(false);
    // Both file views can start drags of their entries, take no drops, and allow several entries
    // to be selected at once.
    for (QAbstractItemView* v : std::initializer_list<QAbstractItemView*>{lvFiles, tvFiles}) {
        v->setDragEnabled(true);
        v->setDragDropMode(QAbstractItemView::DragOnly);
        v->setSelectionMode(QAbstractItemView::ExtendedSelection);
    }
    fileViews = new QStackedWidget;
    fileViews->addWidget(lvFiles);
    fileViews->addWidget(tvFiles);
    fileViews->setCurrentWidget(tvFiles);

    bOk = new QPushButton("&Ok");
    bOk->setDefault(true);
    bCancel = new QPushButton("&Cancel");

    auto* split = new QSplitter;
    split->addWidget(tvFolders);
    split->addWidget(fileViews);
    split->setStretchFactor(1, 1);
    auto* col = new QVBoxLayout(this);
    col->setMenuBar(menuBar);
    col->addWidget(split, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(bCancel);
    buttons->addWidget(bOk);
    col->addLayout(buttons);
    resize(620, 400);

    connect(tvFolders, &QTreeView::clicked, this, [this](const QModelIndex& i) { showFolder(folders_->filePath(i)); });
    // Moving the current index with the keys lists that folder too; a cleared current index falls
    // back to the root, as selectedFolder does.
    connect(tvFolders->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& i) { showFolder(i.isValid() ? folders_->filePath(i) : root_); });
    connect(tvFolders, &SiteFolderTree::pageDropped, this, &SitePalette::putPageIntoFolder);
    connect(bOk, &QPushButton::clicked, this, &SitePalette::useChosenFolder);
    connect(bCancel, &QPushButton::clicked, this, &QWidget::close);
}

void SitePalette::showEvent(QShowEvent* e)
{
    // The base class handles the event first; the tree is then rerooted on each show, so a
    // document that changed while the window was hidden is picked up.
    Palette::showEvent(e);
    setupForDocument();
}

void SitePalette::refill(DocumentWindow* child)
{
    // Browsing stays where it is until the document or its site folder changes.
    const std::string folder = child ? child->doc.settings.siteFolder : std::string();
    // setupFor_ is a QPointer, so the window of a closed document reads as null and differs from
    // any live child.
    if (isVisible() && (!setUp_ || setupFor_ != child || setupFolder_ != folder))
        setupForDocument();
}

void SitePalette::setupForDocument()
{
    DocumentWindow* c = document();
    // Recorded before rooting, so the next refill compares against this document and folder.
    setUp_ = true;
    setupFor_ = c;
    setupFolder_ = c ? c->doc.settings.siteFolder : std::string();
    if (!c) {
        // With no document the current mode is kept, but the tree is rooted at the whole file
        // system.
        rootAt({}, choosing_);
        return;
    }
    const QString site = QString::fromStdString(setupFolder_);
    // A site folder that is set but missing on disk is treated like none, and choosing mode opens.
    if (!site.isEmpty() && QFileInfo(site).isDir())
        rootAt(site, false);
    else
        rootAt({}, true);
}

void SitePalette::rootAt(const QString& folder, bool choosing)
{
    // An empty folder stays empty and means the whole file system; any other folder is stored
    // cleaned and absolute.
    root_ = folder.isEmpty() ? QString() : cleanAbsolute(folder);
    choosing_ = choosing;
    setWindowTitle(choosing ? "Select Site Folder" : "Site");
    // The buttons belong only to choosing mode; showing the site hides them.
    bOk->setVisible(choosing);
    bCancel->setVisible(choosing);
    if (root_.isEmpty()) {
        // The whole file system, opened at the home folder.
        tvFolders->setRootIndex(QModelIndex());
        const QModelIndex home = folders_->index(QDir::homePath());
        tvFolders->setCurrentIndex(home);
        tvFolders->scrollTo(home);
        showFolder(QDir::homePath());
    } else {
        tvFolders->setRootIndex(folders_->index(root_));
        // With no current index, selectedFolder and "&Ok" give root_ itself until a subfolder is
        // picked.
        tvFolders->setCurrentIndex(QModelIndex());
        showFolder(root_);
    }
}

void SitePalette::showFolder(const QString& folder)
{
    // An empty path would root the file views at nothing, so it is ignored.
    if (folder.isEmpty())
        return;
    // The model loads and watches files only below this path, so it is set before the views are
    // rooted at its index.
    files_->setRootPath(folder);
    lvFiles->setRootIndex(files_->index(folder));
    tvFiles->setRootIndex(files_->index(folder));
}

QString SitePalette::selectedFolder() const
{
    const QModelIndex i = tvFolders->currentIndex();
    return i.isValid() ? folders_->filePath(i) : root_;
}

void SitePalette::useChosenFolder()
{
    DocumentWindow* c = document();
    const QString folder = selectedFolder();
    // Nothing happens without a document, or when the selection is not an existing folder; the
    // palette then stays in its mode.
    if (!c || folder.isEmpty() || !QFileInfo(folder).isDir())
        return;
    const std::string chosen = cleanAbsolute(folder).toStdString();
    // The edit opens only on a real change; picking the same folder again just reroots the tree.
    if (c->doc.settings.siteFolder != chosen) {
        auto edit = c->edits().begin();
        edit.touchDocument();
        c->doc.settings.siteFolder = chosen;
    }
    // The folder now exists, so setupForDocument leaves choosing mode and shows the site.
    setupForDocument();
}

bool SitePalette::putPageIntoFolder(std::int32_t pageID, const QString& folder)
{
    DocumentWindow* c = document();
    PageHeaderList* page = c ? findPage(c->doc, pageID) : nullptr;
    const QString site = c ? QString::fromStdString(c->doc.settings.siteFolder) : QString();
    // Returns false and changes nothing when there is no document, no page with this ID, no site
    // folder or no target folder.
    if (!page || site.isEmpty() || folder.isEmpty())
        return false;
    const QString siteFolder = cleanAbsolute(site);
    const QString destination = cleanAbsolute(folder);
    std::string value = "[site]";
    // Example: site "/w/site" and destination "/w/site/news/2" give "news/2", stored as "news\2";
    // destination "/w/other" gives "../other" and is refused.
    if (destination != siteFolder) {
        const QString relative = QDir(siteFolder).relativeFilePath(destination);
        // An absolute result means the two folders share no root from which a relative path can be
        // built.
        if (relative.isEmpty() || relative == ".." || relative.startsWith("../") || QDir::isAbsolutePath(relative))
            return false;
        // Page folders are kept with "\" between their levels.
        value = QString(relative).replace('/', '\\').toStdString();
    }
    // The same folder as before opens no edit, but the call still returns true.
    if (page->path != value) {
        auto edit = c->edits().begin();
        edit.touchPage(page);
        page->path = value;
    }
    return true;
}

void SitePalette::setViewStyle(int style)
{
    // Details switches to the tree view and leaves the list view's settings as they were.
    if (style == 3) {
        fileViews->setCurrentWidget(tvFiles);
        return;
    }
    lvFiles->setViewMode(style == 2 ? QListView::ListMode : QListView::IconMode);
    // Example: style 1 gives 32-pixel icons on a 96 by 72 grid; styles 0 and 2 use 16 pixels with
    // no fixed grid.
    const int size = style == 1 ? 32 : 16;
    lvFiles->setIconSize(QSize(size, size));
    lvFiles->setGridSize(style == 1 ? QSize(96, 72) : QSize());
    lvFiles->setResizeMode(QListView::Adjust);
    fileViews->setCurrentWidget(lvFiles);
}

} // namespace brevora
