#pragma once
// What the rest of the window asks of the HTML box editor while it is open: its state for
// the property palette and the menus, and the commands the palette, the Insert, Style and
// Table menus and the colour palette give it. The editor implements it; everything else
// talks to the editor through it only (DocumentWindow::htmlEditor()).
#include "model/Types.h"

#include <QObject>
#include <QString>
#include <QStringList>

namespace brevora {

// What the Insert menu puts at the caret without asking.
enum class HtmlInsert {
    HorizontalLine,
    LineBreak,
    NoBreakSpace,
    Button,
    CheckBox,
    DropDownBox,
    ListBox,
    RadioButton,
    TextArea,
    TextField,
    Iframe,
    Marquee,
};

// The Table submenu's commands, on the cell at the caret.
enum class HtmlTableCommand {
    InsertRows,
    InsertColumns,
    InsertCell,
    DeleteRow,
    DeleteColumn,
    DeleteCell,
    MergeCells,
    SplitCells,
};

enum class ClipboardAction { Cut, Copy, Paste };

struct HtmlEditorState {
    QString fontName;
    int fontSize = 0;           // HTML font size 1 to 7; 0 when mixed or unknown
    bool bold = false, italic = false, underline = false;
    QString paragraphStyle;
    QStringList paragraphStyles; // the editor's list, as it reports it
    int justification = 0;       // 1 left, 2 centre, 3 right, 4 the editor's fourth
    bool textSelected = false;
    bool pictureSelected = false;
    bool linkSelected = false;
    bool tableSelected = false;
    bool cellSelected = false;
};

class HtmlEditorBridge : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    ~HtmlEditorBridge() override = default;

    virtual HtmlEditorState state() const = 0;
    // Gives the focus back to the editor and, when it has no selection, restores the one it
    // had when it lost the focus.
    virtual void restoreSelection() = 0;

    virtual void setFontName(const QString& name) = 0;
    virtual void setFontSize(int htmlSize) = 0;
    virtual void toggleBold() = 0;
    virtual void toggleItalic() = 0;
    virtual void toggleUnderline() = 0;
    virtual void setJustification(int justification) = 0;
    virtual void setParagraphStyle(const QString& style) = 0;
    virtual void indent(bool increase) = 0;
    // Colours of the selected text (-1: none).
    virtual void setTextColour(Colour colour) = 0;
    virtual void setBackgroundColour(Colour colour) = 0;

    // The editor's own dialogs for the selection.
    virtual void pictureProperties() = 0;
    virtual void hyperlinkProperties() = 0;
    virtual void tableProperties() = 0;
    virtual void cellProperties() = 0;

    // Insertions at the caret (the Insert menu) and the table commands (the Table menu).
    virtual void insertItem(HtmlInsert) {}
    virtual void insertHtml(const QString&) {}
    // An HTML comment; text that would end the comment early is defused.
    virtual void insertComment(const QString&) {}
    // A table of rows x columns, as wide as the box when fullWidth.
    virtual void insertTable(int rows, int columns, bool fullWidth) {}
    // The editor's object dialog.
    virtual void insertObject() {}
    virtual void tableCommand(HtmlTableCommand) {}
    // Cut, copy and paste of the editor's own selection through the system clipboard.
    virtual void clipboard(ClipboardAction) {}

signals:
    // The editor's display changed (caret moved, text typed, formatting applied).
    void stateChanged();
};

} // namespace brevora
