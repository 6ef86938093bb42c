#pragma once
// Where the import commands meet the rest of the main window: the Import Manager that
// the check before a build opens, files dropped on a document window's canvas, and the
// re-import of a document opened with Ctrl held down.
#include <QPoint>
#include <QStringList>
#include <functional>

namespace brevora {

class MainWindow;
class DocumentWindow;

// Shows the Import Manager for the window's document and, unless it is cancelled,
// re-imports the marked pictures as one edit. False when cancelled.
bool runImportManager(MainWindow& form, DocumentWindow& child);

// Files dropped on the window's canvas at a canvas point: the first becomes a box there.
void dropFilesOnCanvas(MainWindow& form, DocumentWindow& child, const QStringList& files, QPoint canvas);

// Called once a document has been opened in the window: with Ctrl held down, its
// pictures are re-imported from their files.
void reImportOnOpen(MainWindow& form, DocumentWindow& child);

// Keeps a document window from closing while long work (a re-import, collecting files,
// a photo gallery) runs on its document and lets messages through.
class CloseBlock {
public:
    explicit CloseBlock(DocumentWindow& child);
    ~CloseBlock();
    CloseBlock(const CloseBlock&) = delete;
    CloseBlock& operator=(const CloseBlock&) = delete;

private:
    DocumentWindow& child_;
    std::function<bool()> saved_;
};

} // namespace brevora
