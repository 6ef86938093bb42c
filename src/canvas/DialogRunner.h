#pragma once
// Every modal dialog of the program is shown through this one seam: the program's own
// dialogs, message boxes, the print dialog and the file and folder choosers. The desktop
// program shows them to the user; tests install a runner that answers them at once, in
// the same call, instead of a person (no timers around a modal loop).
#include <QString>
#include <QStringList>

class QDialog;
class QWidget;

namespace brevora {

// A file or folder to choose.
struct FileQuestion {
    enum class Kind { Open, Save, Folder };
    Kind kind = Kind::Open;
    QWidget* parent = nullptr;
    QString caption;
    QString filter;      // "Name|*.a;*.b|..." as the program stores filters
    QString directory;   // where the chooser starts; empty: where it last was
    QString suffix;      // added to a name typed without one (Save)
    QString proposed;    // the name offered (Save)
    // The suffix of each filter, in filter order (Save): a name typed without one takes
    // the chosen filter's. Empty: `suffix` for every filter.
    QStringList filterSuffixes;
};

struct FileAnswer {
    QString path;        // empty: cancelled
    int filterIndex = 0; // the filter chosen, from 0
};

class DialogRunner {
public:
    virtual ~DialogRunner() = default;
    // Shows the dialog modally; QDialog::Accepted or QDialog::Rejected (or a message
    // box's button).
    virtual int exec(QDialog& dialog);
    virtual FileAnswer chooseFile(const FileQuestion& question);
};

// The runner in use: the platform's, unless a test installed its own.
DialogRunner& dialogs();
// Installs a runner (null: back to the platform's). The caller keeps it alive.
void setDialogRunner(DialogRunner* runner);

// "Brevora Document|*.bvd|All files (*.*)|*.*" -> "Brevora Document (*.bvd);;All files (*.*) (*)"
QString qtFilter(const QString& storedFilter);

} // namespace brevora
