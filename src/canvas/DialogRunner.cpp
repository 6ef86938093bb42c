/*
 * Routes modal dialogs through one replaceable runner. A test installs its own runner through
 * setDialogRunner; otherwise dialogs() falls back to a static platform runner, whose exec simply
 * runs the dialog. chooseFile builds a QFileDialog from a FileQuestion, converting the stored
 * filter with qtFilter and keeping the default suffix in step with the chosen filter.
 */
#include "canvas/DialogRunner.h"

#include <QDialog>
#include <QFileDialog>
#include <QStringList>

namespace brevora {

namespace {
DialogRunner*& installed()
{
    // Kept as a function-local static, so the pointer starts null before anything installs a
    // runner.
    static DialogRunner* runner = nullptr;
    return runner;
}
} // namespace

int DialogRunner::exec(QDialog& dialog) { return dialog.exec(); }

FileAnswer DialogRunner::chooseFile(const FileQuestion& q)
{
    QFileDialog d(q.parent, q.caption, q.directory);
    if (q.kind == FileQuestion::Kind::Folder) {
        d.setFileMode(QFileDialog::Directory);
        d.setOption(QFileDialog::ShowDirsOnly);
    } else {
        const bool save = q.kind == FileQuestion::Kind::Save;
        if (!q.filter.isEmpty())
            d.setNameFilter(qtFilter(q.filter));
        // Before any filter is chosen, a typed name takes the first filter's suffix, or q.suffix
        // when no per-filter list is given.
        d.setDefaultSuffix(q.filterSuffixes.isEmpty() ? q.suffix : q.filterSuffixes.front());
        if (!q.filterSuffixes.isEmpty()) {
            const QStringList filters = d.nameFilters();
            // The copied filter list maps the chosen filter's text to its position. Choosing the
            // second filter sets filterSuffixes[1] as the default suffix; a position past the list
            // leaves the suffix as it was.
            QObject::connect(&d, &QFileDialog::filterSelected, &d, [&d, &q, filters](const QString& f) {
                const qsizetype i = filters.indexOf(f);
                if (i >= 0 && i < q.filterSuffixes.size())
                    d.setDefaultSuffix(q.filterSuffixes[i]);
            });
        }
        d.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
        d.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
        if (!q.proposed.isEmpty())
            d.selectFile(q.proposed);
    }
    FileAnswer answer;
    // Cancelling, or accepting with nothing selected, returns the empty path that means cancelled.
    if (d.exec() != QDialog::Accepted || d.selectedFiles().isEmpty())
        return answer;
    answer.path = d.selectedFiles().front();
    // indexOf gives -1 when the selected filter is not in the list (for example, a folder chooser
    // with no filters), and max turns that into 0.
    answer.filterIndex = std::max(0, int(d.nameFilters().indexOf(d.selectedNameFilter())));
    return answer;
}

DialogRunner& dialogs()
{
    static DialogRunner platform;
    return installed() ? *installed() : platform;
}

void setDialogRunner(DialogRunner* runner) { installed() = runner; }

QString qtFilter(const QString& stored)
{
    const QStringList parts = stored.split('|');
    QStringList out;
    // Parts are read in name and pattern pairs, so a trailing name without patterns is dropped.
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        QStringList patterns = parts[i + 1].split(';', Qt::SkipEmptyParts);
        for (QString& p : patterns)
            if (p == "*.*")
                p = "*";
        out << parts[i] + " (" + patterns.join(' ') + ")";
    }
    return out.join(";;");
}

} // namespace brevora
