#pragma once
// "HTML Box Source Edit": the body of an HTML text box as text, to edit by hand.
#include <QDialog>

class QPlainTextEdit;

namespace brevora {

class SourceCodeDialog : public QDialog {
    Q_OBJECT
public:
    explicit SourceCodeDialog(QWidget* parent = nullptr);
    QPlainTextEdit* memo;
};

} // namespace brevora
