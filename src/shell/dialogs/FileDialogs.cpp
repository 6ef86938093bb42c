/*
 * Wraps each question in a FileQuestion for dialogs().chooseFile and returns the path it answers.
 * Open and save share one builder and differ only in kind.
 */
#include "shell/dialogs/FileDialogs.h"

namespace brevora {

namespace {
QString ask(FileQuestion::Kind kind, QWidget* parent, const QString& caption, const QString& filter,
            const QString& suffix)
{
    FileQuestion q;
    q.kind = kind;
    q.parent = parent;
    q.caption = caption;
    q.filter = filter;
    q.suffix = suffix;
    return dialogs().chooseFile(q).path;
}
} // namespace

QString askOpenFile(QWidget* parent, const QString& caption, const QString& filter, const QString& suffix)
{
    return ask(FileQuestion::Kind::Open, parent, caption, filter, suffix);
}

QString askSaveFile(QWidget* parent, const QString& caption, const QString& filter, const QString& suffix)
{
    return ask(FileQuestion::Kind::Save, parent, caption, filter, suffix);
}

QString askFolder(QWidget* parent, const QString& caption, const QString& start)
{
    FileQuestion q;
    q.kind = FileQuestion::Kind::Folder;
    q.parent = parent;
    q.caption = caption;
    // A folder question carries a starting directory instead of a filter and a suffix.
    q.directory = start;
    return dialogs().chooseFile(q).path;
}

} // namespace brevora
