#pragma once
// textEditor, the graphic text editor: a plain text editor laid over a graphic text box or
// a table cell on the canvas, in the box's font, size (scaled to the zoom), colour and
// alignment. Only its plain text is read back; bold, italic and underline are not shown.
#include "model/Types.h"

#include <QTextEdit>

namespace brevora {

struct GraphicTextBox;

class TextEditor : public QTextEdit {
    Q_OBJECT
public:
    explicit TextEditor(QWidget* canvas);

    // The font, point size, colour (white shows grey on the editor's white) and alignment
    // (0 left, 1 centred, 2 right) of the text; the text itself stays.
    void setStyle(const QString& family, int pointSize, Colour colour, int align);

    // The text, lines separated by "\n".
    QString text() const { return toPlainText(); }
    void setText(const QString& text);

    // The grey that white text is shown in.
    static constexpr Colour kWhiteShownAs = 0x888888;

protected:
    // Keys typed into the editor stay with it: an arrow at the end of the text never
    // reaches the canvas, where it would move the box.
    void keyPressEvent(QKeyEvent* e) override;
};

} // namespace brevora
