#pragma once
// The in-place editors of one document window: the graphic text editor (textEditor) for
// graphic text boxes and table cells, and the HTML editor (HTMLEdit) for HTML text boxes,
// laid over the box on the canvas at the window's zoom. At most one is open. What it
// holds is written to the object it was opened on, never to another: before anything
// reads or replaces the document (the window's pending committers), when the selection
// moves away from that object, and when it closes. An object that no longer exists
// receives nothing. A change made to the object elsewhere (undo, a correction, the
// palette) is shown in the open editor.
#include "model/PageHeader.h"
#include "model/PageObjects.h"

#include <QObject>
#include <QPoint>
#include <QSize>
#include <QString>
#include <QUrl>

#include <functional>
#include <optional>
#include <string>

namespace brevora {

class DocumentWindow;
class TextEditor;
class HtmlEditor;
struct EditSummary;

class EditorHost : public QObject {
    Q_OBJECT
public:
    // Gives the window its editors; a second call returns the same host.
    static EditorHost& install(DocumentWindow& window);
    // The window's editors, or null when it has none.
    static EditorHost* of(const DocumentWindow& window);

    enum class Kind { None, Text, Html };
    bool textEditing() const { return target_.kind == Kind::Text; }
    bool htmlEditing() const { return target_.kind == Kind::Html; }

    // The graphic text editor over a box or a table cell (its text in its font, size
    // scaled by the zoom, colour and alignment).
    void openTextEditor(GraphicTextBox& box);
    void openCellEditor(TableBox& table, TableCell& cell);
    // The HTML editor over a box, with the caret at a page point inside it (or at the end
    // of its text). False when the HTML engine did not answer.
    bool openHtmlEditor(HtmlTextBox& box, QPoint caret = QPoint(-1, -1));

    // Enter on a selected box: the editor of a graphic text or HTML box (the caret at the
    // end), or of a table's current cell (its first when none is current). False for the
    // other kinds, and when the editor could not open.
    bool openOn(PageObjectBase& box);

    // A box just drawn with the graphic text, HTML box or table tool: its editor opens
    // on it at once; a table of columns x rows (the table tool) goes into the new HTML box.
    void boxDrawn(PageObjectBase& box, std::optional<QSize> table = std::nullopt);

    // The edit tool pressed a table at a page point: the cell there becomes the current
    // cell and, in the tool's Text mode, its text opens in the graphic text editor. True
    // when the editor took the press.
    bool pressOnTable(TableBox& table, QPoint page);
    // Whether the edit tool is in its Text mode (it is in Picture mode without this).
    std::function<bool()> textMode;
    // Where the HTML editor's selection links to (HtmlEditor::chooseLink).
    std::function<std::optional<QString>(const QString& current)> chooseLink;

    // Starts the HTML editor's page, so that the first box opens in it without a wait.
    void warmUpHtmlEditor();

    // Writes what the open editor holds into its object, when it differs.
    void store();
    // Stores, then hides the editor.
    void close();

    // The editors, made on first use.
    TextEditor& textEditor();
    HtmlEditor& htmlEditor();
    // The object being edited (the table for a cell), or null.
    PageObjectBase* target() const;

signals:
    void opened();
    void closed();

private:
    explicit EditorHost(DocumentWindow& window);

    class TextBridge;
    friend class TextBridge;
    enum class Placement { Box, NewBox, Cell };
    struct Target {
        Kind kind = Kind::None;
        PageHeaderList* page = nullptr;
        PageObjectBase* object = nullptr;
        int cell = -1;
        Placement placement = Placement::Box;
    };

    TableCell* targetCell() const;
    QRect editorRect() const;
    void placeTextEditor(bool reload);
    // Opens the graphic text editor on the target, with the focus.
    void showTextEditor(const Target& t);
    void start(const Target& t);
    bool openHtml(HtmlTextBox& box, Placement placement, QPoint caret);
    QUrl baseUrl() const;
    void selectionChanged();
    void edited(const EditSummary& summary);
    void zoomChanged();
    void warmUpForHtmlBoxes();
    void pageShown();

    DocumentWindow& w_;
    TextEditor* text_ = nullptr;
    HtmlEditor* html_ = nullptr;
    TextBridge* textBridge_ = nullptr;
    Target target_;
    bool storing_ = false;
    bool listsFilled_ = false;     // the HTML boxes' picture lists, once the document is there
    QString loadedText_;           // the text editor's text as loaded or last stored
    std::string loadedSource_;     // the HTML box's source as loaded or last stored
    QString loadedSerialized_;     // ... and as the editor wrote it then
};

} // namespace brevora
