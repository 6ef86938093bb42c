/*
 * Shows a folder tree, the files of the folder chosen in it as thumbnails, and a preview of the
 * chosen file that can be dragged out as a file URL. Two file system models feed the views: one of
 * folders for the tree, and one of files behind a ThumbnailModel proxy for the list. A thumbnail
 * is read only when the list first asks for a file's decoration, and is then kept in a cache keyed
 * by path and modification time. The tree's root follows the mediaDirectory preference each time
 * the palette is shown.
 */
#include "shell/palettes/MediaPalette.h"

#include "canvas/DocumentWindow.h"
#include "shell/dialogs/FileDialogs.h"
#include "shell/palettes/FolderBrowsing.h"

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QDrag>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QGridLayout>
#include <QImageReader>
#include <QListView>
#include <QMimeData>
#include <QMouseEvent>
#include <QPushButton>
#include <QTreeView>

namespace brevora {

namespace {

// Pictures larger than this are not read for a thumbnail.
constexpr qint64 kMaxThumbnailFile = 64LL * 1024 * 1024;

} // namespace

ThumbnailModel::ThumbnailModel(QObject* parent) : QIdentityProxyModel(parent) {}

bool ThumbnailModel::isPictureFile(const QFileInfo& info)
{
    // Only regular files of some size named as pictures are opened: a device, a pipe or
    // a kernel file (whose size reads as 0) may never answer a read.
    static const QList<QByteArray> formats = QImageReader::supportedImageFormats();
    // Example: a 70 MB picture fails the 64 MB cap and keeps the model's plain file icon. The
    // suffix is lowercased before the lookup, so a name ending in .PNG passes whenever png is a
    // supported format.
    return info.isFile() && info.size() > 0 && info.size() <= kMaxThumbnailFile
        && formats.contains(info.suffix().toLower().toLatin1());
}

// The reader decodes the picture already scaled down when it knows the size, so a large photo is
// never decoded at full size first; the result is then scaled smoothly to fit a square of the
// given size.
QIcon ThumbnailModel::thumbnail(const QString& path, int size)
{
    const QFileInfo info(path);
    if (!isPictureFile(info))
        return {};
    QImageReader reader(path);
    if (!reader.canRead())
        return {};
    const QSize full = reader.size();
    if (full.isValid() && !full.isEmpty())
        reader.setScaledSize(full.scaled(size, size, Qt::KeepAspectRatio).expandedTo(QSize(1, 1)));
    const QImage image = reader.read();
    if (image.isNull())
        return {};
    // This second scale fits images that were read at full size because the reader reported no
    // valid size.
    return QIcon(QPixmap::fromImage(image.scaled(size, size, Qt::KeepAspectRatio, Qt::SmoothTransformation)));
}

// Only the column-0 decoration of a file is replaced. Folders, other columns and other roles pass
// straight through to the file system model.
QVariant ThumbnailModel::data(const QModelIndex& index, int role) const
{
    if (role == Qt::DecorationRole && index.column() == 0) {
        const auto* files = qobject_cast<const QFileSystemModel*>(sourceModel());
        const QModelIndex source = mapToSource(index);
        if (files && !files->isDir(source)) {
            const QFileInfo info = files->fileInfo(source);
            // Because the key includes the modification time, a picture edited on disk gets a new
            // thumbnail instead of the stale one.
            const QString key = info.absoluteFilePath() + '|' + QString::number(info.lastModified().toMSecsSinceEpoch());
            // A cached null icon marks a file already found unreadable. It falls back to the
            // source model's icon and is not read again on each repaint.
            if (const QIcon* kept = cache_.object(key))
                return kept->isNull() ? QIdentityProxyModel::data(index, role) : QVariant(*kept);
            QIcon icon = thumbnail(info.absoluteFilePath());
            // The cache takes ownership of each new icon, null ones included, and drops the least
            // recently used entries once more than 400 are held.
            cache_.insert(key, new QIcon(icon));
            if (!icon.isNull())
                return icon;
        }
    }
    return QIdentityProxyModel::data(index, role);
}

// Shows a 128-pixel thumbnail when the file is a readable picture, and otherwise the file's name
// as text. An empty path blanks the preview and, because file_ is then empty, disables dragging.
void MediaPreview::showFile(const QString& path)
{
    file_ = path;
    const QIcon icon = path.isEmpty() ? QIcon() : ThumbnailModel::thumbnail(path, 128);
    if (!icon.isNull()) {
        setPixmap(icon.pixmap(128, 128));
    } else {
        setPixmap({});
        setText(path.isEmpty() ? QString() : QFileInfo(path).fileName());
    }
}

void MediaPreview::mousePressEvent(QMouseEvent* e)
{
    // The press point is kept so that mouseMoveEvent can measure the drag distance from it.
    pressed_ = e->position().toPoint();
    QLabel::mousePressEvent(e);
}

void MediaPreview::mouseMoveEvent(QMouseEvent* e)
{
    // A drag starts only if the left button is held, a file is shown, and the pointer has moved at
    // least the platform drag distance in Manhattan length. Example: with a distance of 10, a move
    // of 6 right and 5 down starts the drag.
    if (!(e->buttons() & Qt::LeftButton) || file_.isEmpty()
        || (e->position().toPoint() - pressed_).manhattanLength() < QApplication::startDragDistance())
        return;
    auto* drag = new QDrag(this);
    auto* data = new QMimeData;
    // The file is offered only as a copy, as a local file URL, so the drop target receives its
    // path.
    data->setUrls({QUrl::fromLocalFile(file_)});
    drag->setMimeData(data);
    if (!pixmap().isNull())
        drag->setPixmap(pixmap().scaled(48, 48, Qt::KeepAspectRatio));
    drag->exec(Qt::CopyAction);
}

MediaPalette::MediaPalette(PaletteHost& host) : Palette(host, "Media")
{
    setObjectName("frmMedia");
    // The models are built before the views so that each view gets its model as it is created. The
    // thumbnail proxy wraps the files-only model, and showFolderTree creates a separate folder
    // model for the tree.
    files_ = fileSystemModel(this, QDir::Files);
    thumbnails_ = new ThumbnailModel(this);
    thumbnails_->setSourceModel(files_);

    tvFolders = new QTreeView;
    showFolderTree(*tvFolders, this, folders_);

    lvFiles = new QListView;
    lvFiles->setObjectName("lvFiles");
    lvFiles->setAccessibleName("Media files");
    lvFiles->setModel(thumbnails_);
    lvFiles->setViewMode(QListView::IconMode);
    lvFiles->setIconSize(QSize(ThumbnailModel::kThumbnailSize, ThumbnailModel::kThumbnailSize));
    // Each grid cell adds 32 pixels to the 64-pixel icon, giving 96x96 cells with room for the
    // file name under the icon.
    lvFiles->setGridSize(QSize(ThumbnailModel::kThumbnailSize + 32, ThumbnailModel::kThumbnailSize + 32));
    lvFiles->setResizeMode(QListView::Adjust);
    // Static movement and DragOnly mode let items be dragged out but never rearranged or dropped
    // onto the list.
    lvFiles->setMovement(QListView::Static);
    lvFiles->setDragEnabled(true);
    lvFiles->setDragDropMode(QAbstractItemView::DragOnly);
    lvFiles->setDefaultDropAction(Qt::CopyAction);

    imgPreview = new MediaPreview;
    imgPreview->setObjectName("imgPreview");
    imgPreview->setAccessibleName("Preview");
    imgPreview->setAlignment(Qt::AlignCenter);
    imgPreview->setMinimumSize(140, 140);
    imgPreview->setFrameShape(QFrame::StyledPanel);

    bSetMediaFolder = new QPushButton("Set Media Folder Location");
    bSetMediaFolder->setObjectName("bSetMediaFolder");

    auto* grid = new QGridLayout(this);
    grid->addWidget(tvFolders, 0, 0);
    grid->addWidget(imgPreview, 0, 1);
    grid->addWidget(lvFiles, 1, 0, 1, 2);
    grid->addWidget(bSetMediaFolder, 2, 0, 1, 2);
    grid->setRowStretch(1, 1);
    grid->setColumnStretch(0, 1);
    resize(460, 520);

    // Choosing a folder in the tree shows its files. Choosing a file maps the proxy index back to
    // the file model to get the path for the preview; an invalid current index clears the preview.
    connect(tvFolders->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& i) { showFolder(folders_->filePath(i)); });
    connect(lvFiles->selectionModel(), &QItemSelectionModel::currentChanged, this, [this](const QModelIndex& i) {
        imgPreview->showFile(i.isValid() ? files_->filePath(thumbnails_->mapToSource(i)) : QString());
    });
    connect(bSetMediaFolder, &QPushButton::clicked, this, &MediaPalette::chooseMediaFolder);
}

void MediaPalette::showEvent(QShowEvent* e)
{
    Palette::showEvent(e);
    // The root is recomputed on every show, so a media folder that was changed or deleted while
    // the palette was hidden is picked up.
    setupFolders();
}

void MediaPalette::setupFolders()
{
    const QString media = QString::fromStdString(host_.preferences().mediaDirectory);
    // A media folder that has gone opens the tree at the top, without a message.
    rootAt(!media.isEmpty() && QFileInfo(media).isDir() ? media : QString());
}

void MediaPalette::rootAt(const QString& folder)
{
    // The root is made absolute and cleaned before the model lookup. An empty root gives an
    // invalid index, so the tree shows the whole file system and the list shows the file system's
    // root path.
    root_ = folder.isEmpty() ? QString() : QDir::cleanPath(QFileInfo(folder).absoluteFilePath());
    tvFolders->setRootIndex(root_.isEmpty() ? QModelIndex() : folders_->index(root_));
    showFolder(root_.isEmpty() ? QDir::rootPath() : root_);
}

void MediaPalette::showFolder(const QString& folder)
{
    // An empty path leaves the shown folder unchanged.
    if (folder.isEmpty())
        return;
    shown_ = folder;
    // The file model is rooted at the folder before its index is looked up and mapped through the
    // proxy. The preview is then cleared, because the previously chosen file is no longer in the
    // list.
    files_->setRootPath(folder);
    lvFiles->setRootIndex(thumbnails_->mapFromSource(files_->index(folder)));
    imgPreview->showFile({});
}

void MediaPalette::chooseMediaFolder()
{
    const QString folder = askFolder(this, "Set Media Folder Location");
    // A cancelled chooser returns an empty folder and changes nothing. Otherwise the cleaned
    // absolute path is stored and saved before the tree is rerooted at it.
    if (folder.isEmpty())
        return;
    host_.preferences().mediaDirectory = QDir::cleanPath(QFileInfo(folder).absoluteFilePath()).toStdString();
    host_.savePreferences();
    rootAt(folder);
}

} // namespace brevora
