/*
 * Runs a modal Qt file dialog for opening or saving. It turns the program's stored filter into
 * Qt's form and returns the first chosen path, or an empty string.
 */
#include "shell/FileDialogs.h"

#include <QFileDialog>
#include <QStringList>

namespace brevora {

// Pairs with an odd trailing caption are dropped, and "*.*" becomes "*". For example,
// "Doc|*.bvd|All files (*.*)|*.*" becomes "Doc (*.bvd);;All files (*.*) (*)".
QString qtFilter(const QString& stored)
{
    const QStringList parts = stored.split('|');
    QStringList out;
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        QStringList patterns = parts[i + 1].split(';', Qt::SkipEmptyParts);
        for (QString& p : patterns)
            if (p == "*.*")
                p = "*";
        out << parts[i] + " (" + patterns.join(' ') + ")";
    }
    return out.join(";;");
}

namespace {
QString run(QWidget* parent, const QString& caption, const QString& filter, const QString& suffix, bool save)
{
    QFileDialog d(parent, caption);
    d.setNameFilter(qtFilter(filter));
    d.setDefaultSuffix(suffix);
    d.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    d.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    // Cancelling, or a dialog with no selected file, gives an empty string, which every caller
    // takes as nothing chosen.
    if (d.exec() != QDialog::Accepted || d.selectedFiles().isEmpty())
        return {};
    return d.selectedFiles().front();
}
} // namespace

QString askOpenFile(QWidget* parent, const QString& caption, const QString& filter, const QString& suffix)
{
    return run(parent, caption, filter, suffix, false);
}

QString askSaveFile(QWidget* parent, const QString& caption, const QString& filter, const QString& suffix)
{
    return run(parent, caption, filter, suffix, true);
}

} // namespace brevora
