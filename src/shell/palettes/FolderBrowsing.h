#pragma once
// The file system as the site manager and the media browser show it: read-only models
// (nothing is moved, renamed or deleted from their views) and a folder tree by name.
#include <QDir>

class QFileSystemModel;
class QObject;
class QTreeView;

namespace brevora {

// A read-only model of the file system's entries that pass the filter.
QFileSystemModel* fileSystemModel(QObject* parent, QDir::Filters filter);
// A tree of the folders alone, showing their names only.
void showFolderTree(QTreeView& tree, QObject* parent, QFileSystemModel*& folders);

} // namespace brevora
