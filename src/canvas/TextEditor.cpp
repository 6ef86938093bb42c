/*
 * Sets up the in-place plain text editor and applies a box's style and text to it. The constructor
 * makes a frameless editor with no scroll bars on a white base, wrapping at its width. It has no
 * document margin, so the text starts at the widget's edge, and it starts hidden. setStyle and
 * setText each change only their own part: style leaves the text alone, and text leaves the style
 * alone.
 */
#include "canvas/TextEditor.h"

#include "builder/drawing/DrawSupport.h"

#include <QKeyEvent>
#include <QTextOption>

namespace brevora {

TextEditor::TextEditor(QWidget* canvas) : QTextEdit(canvas)
{
    setObjectName("RichEdit1");
    setAccessibleName("Text");
    setAcceptRichText(false);
    setTabChangesFocus(false); // Tab types a tab
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setLineWrapMode(QTextEdit::WidgetWidth);
    document()->setDocumentMargin(0);
    QPalette p = palette();
    p.setColor(QPalette::Base, Qt::white);
    setPalette(p);
    hide();
}

void TextEditor::setStyle(const QString& family, int pointSize, Colour colour, int align)
{
    QFont f(family);
    // A point size of 0 or less is raised to 1, since QFont takes only positive point sizes.
    f.setPointSize(std::max(1, pointSize));
    setFont(f);
    document()->setDefaultFont(f);
    QPalette p = palette();
    p.setColor(QPalette::Text, toQColor(colour == kWhite ? kWhiteShownAs : colour));
    setPalette(p);
    QTextOption option = document()->defaultTextOption();
    // Any align value other than 1 or 2 falls back to left.
    option.setAlignment(align == 1 ? Qt::AlignHCenter : align == 2 ? Qt::AlignRight : Qt::AlignLeft);
    document()->setDefaultTextOption(option);
}

void TextEditor::keyPressEvent(QKeyEvent* e)
{
    // The base class handles the key first; accepting it afterwards keeps even keys the editor
    // ignored from propagating to its parent.
    QTextEdit::keyPressEvent(e);
    e->accept();
}

void TextEditor::setText(const QString& text)
{
    setPlainText(text);
    // Loading text marks the document unmodified, so the modified flag turns on only with later
    // edits.
    document()->setModified(false);
}

} // namespace brevora
