#pragma once
// What the rest of the window asks of the in-place editor of a graphic text box while it
// is open: the box it edits, the words selected in it, and replacing its whole text. The
// editor implements it; everything else talks to the editor through it only
// (DocumentWindow::textEditor()).
#include <QObject>
#include <QString>

namespace brevora {

struct GraphicTextBox;

class TextEditorBridge : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    ~TextEditorBridge() override;

    // The text box being edited.
    virtual GraphicTextBox* box() const = 0;
    // The selected words; empty when nothing is selected.
    virtual QString selectedText() const = 0;
    // Replaces the editor's text (lines separated by CR LF); the editor writes it to its
    // box when it commits, as it does with typed text.
    virtual void replaceText(const QString& text) = 0;
};

} // namespace brevora
