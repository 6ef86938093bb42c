#pragma once
// TfrmStatus, the "Status" tool window shown during long operations: a progress bar and
// two labels. It is the core's progress interface.
#include "model/Progress.h"

#include <QDialog>

class QProgressBar;
class QLabel;

namespace brevora {

class TfrmStatus : public QDialog, public Progress {
    Q_OBJECT
public:
    explicit TfrmStatus(QWidget* parent = nullptr);

    QProgressBar* ProgressBar1 = nullptr;
    QLabel* lbStatus1 = nullptr;
    QLabel* lbStatus2 = nullptr;

    void start(int maximum) override;
    void step() override;
    void note(std::string_view line1, std::string_view line2) override;
    void finish() override;
};

} // namespace brevora
