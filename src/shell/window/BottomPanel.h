#pragma once
// The main window's bottom panel: the zoom box edZoom, "Page:" with the page selector
// cbPages, the progress bar the document reader uses, and the update notice.
#include "model/Progress.h"

#include <QWidget>

class QLineEdit;
class QComboBox;
class QProgressBar;
class QLabel;

namespace brevora {

class BottomPanel : public QWidget {
    Q_OBJECT
public:
    explicit BottomPanel(QWidget* parent = nullptr);

    QLineEdit* edZoom = nullptr;
    QLabel* lbPage = nullptr;
    QComboBox* cbPages = nullptr;
    QProgressBar* progressBar = nullptr;
    QLabel* lbUpdate = nullptr;

    // Empties and disables the zoom box and the page selector (no document).
    void clearDocument();
    // Fills the page selector with the titles and selects the current one.
    void showPages(const QStringList& titles, int current);
    void showZoom(const QString& text);

signals:
    void zoomEntered(const QString& text); // Enter in edZoom
    void pageChosen(int position);         // a page chosen in cbPages
};

// The bottom panel's progress bar as the core's progress interface.
class PanelProgress : public Progress {
public:
    explicit PanelProgress(BottomPanel& panel) : panel_(panel) {}
    void start(int maximum) override;
    void step() override;
    void finish() override;

private:
    BottomPanel& panel_;
};

} // namespace brevora
