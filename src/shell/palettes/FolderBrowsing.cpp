/*
 * Builds read-only file system models and sets up a tree view that lists folders only, returning
 * the tree's new model through the reference argument so callers can map the tree's indexes to
 * paths.
 */
#include "shell/palettes/FolderBrowsing.h"

#include <QFileSystemModel>
#include <QTreeView>

namespace brevora {

QFileSystemModel* fileSystemModel(QObject* parent, QDir::Filters filter)
{
    auto* model = new QFileSystemModel(parent);
    model->setFilter(filter);
    model->setReadOnly(true);
    return model;
}

void showFolderTree(QTreeView& tree, QObject* parent, QFileSystemModel*& folders)
{
    folders = fileSystemModel(parent, QDir::AllDirs | QDir::NoDotAndDotDot | QDir::Drives);
    folders->setRootPath(QDir::rootPath());
    tree.setObjectName("tvFolders");
    tree.setAccessibleName("Folders");
    tree.setModel(folders);
    // Only column 0, the name, stays visible; the model's size, type and date columns are hidden.
    for (int column = 1; column < folders->columnCount(); ++column)
        tree.hideColumn(column);
    tree.setHeaderHidden(true);
}

} // namespace brevora
