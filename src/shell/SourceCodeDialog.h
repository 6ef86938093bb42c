#pragma once
// "HTML Box Source Edit": the body of an HTML text box as text, to edit by hand.
#include <QDialog>

class QPlainTextEdit;

namespace brevora {

class TfrmHTMLBoxSource : public QDialog {
    Q_OBJECT
public:
    explicit TfrmHTMLBoxSource(QWidget* parent = nullptr);
    QPlainTextEdit* memo;
};

} // namespace brevora
