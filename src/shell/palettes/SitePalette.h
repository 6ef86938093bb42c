#pragma once
// SitePalette, the site manager ("Site" or "Select Site Folder"): a folder tree and a file
// list of the document's site folder. Without a usable site folder it offers to choose one
// ("&Ok" takes the folder selected in the tree); with one it shows the site. A page
// dragged from the page list onto a folder of the tree goes into that folder; the tree
// never moves, renames or deletes files. Its menu builds or uploads the site.
#include "shell/palettes/Palette.h"

#include <QPointer>
#include <QTreeView>
#include <cstdint>
#include <string>

class QFileSystemModel;
class QListView;
class QMenuBar;
class QPushButton;
class QStackedWidget;

namespace brevora {

// The folder tree: takes pages dragged from the page list, nothing else.
class SiteFolderTree : public QTreeView {
    Q_OBJECT
public:
    using QTreeView::QTreeView;

    // The folder at a point of the view; the folder the tree is rooted at over blank space.
    QString folderAt(const QPoint& p) const;

signals:
    void pageDropped(std::int32_t pageID, const QString& folder);

protected:
    void dragEnterEvent(QDragEnterEvent* e) override;
    void dragMoveEvent(QDragMoveEvent* e) override;
    void dropEvent(QDropEvent* e) override;
};

class SitePalette : public Palette {
    Q_OBJECT
public:
    explicit SitePalette(PaletteHost& host);

    bool needsDocument() const override { return false; }
    void refill(DocumentWindow* child) override;

    // Roots the tree for the window's document: at its site folder when that exists
    // ("Site", no buttons), else at the top of the file system ("Select Site Folder",
    // "&Ok" and "&Cancel" shown).
    void setupForDocument();
    // "&Ok": the folder selected in the tree, when it exists, becomes the document's site
    // folder. "&Cancel" closes the window.
    void useChosenFolder();
    // Puts the page with this ID into the folder, given as a path inside the site folder
    // (the site folder itself gives "[site]"). False, changing nothing, for a folder
    // outside the site folder, a page not in the document, or no document.
    bool putPageIntoFolder(std::int32_t pageID, const QString& folder);

    QString selectedFolder() const;
    QString rootFolder() const { return root_; }
    bool choosing() const { return choosing_; }

    // View styles of the file list: 0 small icons ("Thumbnails"), 1 large icons, 2 list,
    // 3 details.
    void setViewStyle(int style);

    QMenuBar* menuBar = nullptr;
    SiteFolderTree* tvFolders = nullptr;
    QStackedWidget* fileViews = nullptr;
    QListView* lvFiles = nullptr;
    QTreeView* tvFiles = nullptr; // the details view
    QPushButton* bOk = nullptr;
    QPushButton* bCancel = nullptr;

protected:
    void showEvent(QShowEvent* e) override;

private:
    // Roots the tree (an empty folder: the whole file system) and shows the mode.
    void rootAt(const QString& folder, bool choosing);
    void showFolder(const QString& folder);

    QFileSystemModel* folders_ = nullptr;
    QFileSystemModel* files_ = nullptr;
    QString root_;
    bool choosing_ = true;
    // What the tree was last rooted for.
    QPointer<DocumentWindow> setupFor_;
    std::string setupFolder_;
    bool setUp_ = false;
};

} // namespace brevora
