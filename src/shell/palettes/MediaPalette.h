#pragma once
// MediaPalette, the media browser ("Media"): a folder tree, the files of the folder chosen in
// it as thumbnails, and a preview of the file chosen. Files are dragged from the list or
// the preview onto the canvas. The tree opens at the media folder (the preference
// "mediaDirectory"), which "Set Media Folder Location" chooses.
#include "shell/palettes/Palette.h"

#include <QCache>
#include <QIdentityProxyModel>
#include <QIcon>
#include <QLabel>
#include <QUrl>

class QFileInfo;
class QFileSystemModel;
class QListView;
class QPushButton;
class QTreeView;

namespace brevora {

// A file model whose pictures show as thumbnails, made when a view first asks for them.
class ThumbnailModel : public QIdentityProxyModel {
    Q_OBJECT
public:
    explicit ThumbnailModel(QObject* parent = nullptr);
    QVariant data(const QModelIndex& index, int role) const override;

    static constexpr int kThumbnailSize = 64;
    // A picture file's thumbnail, or a null icon for a file that is not a readable picture.
    static QIcon thumbnail(const QString& path, int size = kThumbnailSize);
    // True for a file a thumbnail is read from: a regular, not empty and not too large
    // file whose suffix names a picture format.
    static bool isPictureFile(const QFileInfo& info);

private:
    // The thumbnails made so far, by path and time; the oldest go first.
    mutable QCache<QString, QIcon> cache_{400};
};

// The preview: shows the chosen file and drags it.
class MediaPreview : public QLabel {
    Q_OBJECT
public:
    using QLabel::QLabel;
    void showFile(const QString& path);
    QString file() const { return file_; }

protected:
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;

private:
    QString file_;
    QPoint pressed_;
};

class MediaPalette : public Palette {
    Q_OBJECT
public:
    explicit MediaPalette(PaletteHost& host);

    bool needsDocument() const override { return false; }

    // The folder the tree opens at: the media folder when it exists, else the top of the
    // file system.
    void setupFolders();
    // "Set Media Folder Location": a folder chooser; the folder chosen becomes the media
    // folder, is saved with the preferences at once and opens in the tree.
    void chooseMediaFolder();
    void showFolder(const QString& folder);
    QString rootFolder() const { return root_; }
    QString shownFolder() const { return shown_; }

    QTreeView* tvFolders = nullptr;
    QListView* lvFiles = nullptr;
    MediaPreview* imgPreview = nullptr;
    QPushButton* bSetMediaFolder = nullptr;

protected:
    void showEvent(QShowEvent* e) override;

private:
    void rootAt(const QString& folder);

    QFileSystemModel* folders_ = nullptr;
    QFileSystemModel* files_ = nullptr;
    ThumbnailModel* thumbnails_ = nullptr;
    QString root_;
    QString shown_;
};

} // namespace brevora
