#pragma once
// StatusWindow, the "Status" tool window shown during long operations: a progress bar and
// two labels. It is the core's progress interface.
#include "model/Progress.h"

#include <QDialog>

class QProgressBar;
class QLabel;

namespace brevora {

class StatusWindow : public QDialog, public Progress {
    Q_OBJECT
public:
    explicit StatusWindow(QWidget* parent = nullptr);

    QProgressBar* progressBar = nullptr;
    QLabel* statusLine1 = nullptr;
    QLabel* statusLine2 = nullptr;

    void start(int maximum) override;
    void step() override;
    void note(std::string_view line1, std::string_view line2) override;
    void finish() override;
};

} // namespace brevora
