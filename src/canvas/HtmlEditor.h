#pragma once
// HTMLEdit, the HTML box editor: a web view laid over an HTML text box on the canvas, its
// document in design mode. It loads a box's whole HTML document and gives it back as the
// engine writes it (lower-case names, entity references, line breaks for Enter, no zoom:
// the view is zoomed, never the document), and carries out what the menus and palettes
// ask of it through the HtmlEditorBridge. Calls into the page wait for its answer while
// other events run, so every command has taken effect when it returns.
#include "canvas/HtmlEditorBridge.h"
#include "canvas/HtmlEditorDialogs.h"

#include <QJsonArray>
#include <QPointF>
#include <QUrl>
#include <QVariant>

#include <functional>
#include <optional>
#include <string>
#include <vector>

class QWebEngineView;
class QWidget;

namespace brevora {

class BoxWebPage;
class Messenger;

class HtmlEditor : public HtmlEditorBridge {
    Q_OBJECT
public:
    // The view is made a child of the canvas and starts hidden.
    explicit HtmlEditor(QWidget* canvas);
    ~HtmlEditor() override;

    QWebEngineView* view() const { return view_; }
    void setMessenger(Messenger* m) { messenger_ = m; }

    // Starts the editor's page in the background, so that the first box opens at once.
    void warmUp(const QUrl& base);
    // Shows the HTML document for editing. False when the engine did not answer in time.
    bool load(const QString& html, Colour background, const QUrl& base);

    struct Source {
        QString html;
        std::vector<std::string> pictures; // the sources of its pictures
    };
    // The document as it stands; nothing when the engine did not answer.
    std::optional<Source> source();

    // Gives the editor the focus with the caret at a point of the document (CSS pixels at
    // 100 %), or at its end for a negative point.
    void focusAt(QPointF point);
    // Gives the editor the focus and waits until its page takes keys (a page just shown,
    // or its window just active again, drops the first keys until it has drawn itself).
    void takeKeys();
    void setZoom(double zoom);

    // The milliseconds a call may wait for the engine.
    static constexpr int kTimeoutMs = 30000;
    // The longest the editor waits for a page just shown to draw itself.
    static constexpr int kFrameWaitMs = 500;

    // --- HtmlEditorBridge ----------------------------------------------------------------
    HtmlEditorState state() const override { return state_; }
    void restoreSelection() override;
    void setFontName(const QString& name) override;
    void setFontSize(int htmlSize) override;
    void toggleBold() override;
    void toggleItalic() override;
    void toggleUnderline() override;
    void setJustification(int justification) override;
    void setParagraphStyle(const QString& style) override;
    void indent(bool increase) override;
    void setTextColour(Colour colour) override;
    void setBackgroundColour(Colour colour) override;
    void pictureProperties() override;
    void hyperlinkProperties() override;
    void tableProperties() override;
    void cellProperties() override;
    void insertItem(HtmlInsert item) override;
    void insertHtml(const QString& html) override;
    void insertComment(const QString& text) override;
    void insertTable(int rows, int columns, bool fullWidth) override;
    void insertObject() override;
    void tableCommand(HtmlTableCommand command) override;
    void clipboard(ClipboardAction action) override;

    // What the dialogs show and give back.
    std::optional<HtmlTableAttributes> tableAttributes();
    bool setTableAttributes(const HtmlTableAttributes& a);
    std::optional<HtmlCellAttributes> cellAttributes();
    bool setCellAttributes(const HtmlCellAttributes& a);
    std::optional<HtmlPictureAttributes> pictureAttributes();
    bool setPictureAttributes(const HtmlPictureAttributes& a);
    std::optional<QString> linkAddress();
    bool setLink(const QString& address);

    // Asks where the selection links to, starting from its current address (empty for no
    // link); nothing leaves the link as it is. The program gives it the dialog that offers
    // the document's pages; without it the editor links nothing.
    std::function<std::optional<QString>(const QString& current)> chooseLink;

    // Asks the page for its editing state now (the page also reports it by itself).
    void refreshState();

private:
    bool ready();
    // Calls one of the page's editor functions with JSON-encoded arguments; waits for it.
    QVariant call(const char* function, const QJsonArray& args = {});
    bool exec(const QString& command, const QJsonValue& value = QJsonValue());
    void takeState(const QVariantMap& m);
    void consoleMessage(const QString& message);
    Messenger& messenger();

    QWebEngineView* view_ = nullptr;
    BoxWebPage* page_ = nullptr;
    bool loaded_ = false;  // the blank page is up, with the editor's script
    bool loading_ = false; // ... and on its way
    QUrl base_;
    HtmlEditorState state_;
    Messenger* messenger_ = nullptr;
};

// Text of an HTML comment that cannot end the comment early: every "--" is broken up,
// and it neither starts with ">" or "->" nor ends with "-".
QString safeCommentText(const QString& text);

} // namespace brevora
