#include "canvas/EditorHost.h"

#include "builder/notation/HtmlBoxMarkup.h"
#include "canvas/DocumentWindow.h"
#include "builder/drawing/Drawers.h"
#include "canvas/HtmlEditor.h"
#include "canvas/PageCanvas.h"
#include "canvas/TextEditor.h"
#include "canvas/TextEditorBridge.h"
#include "model/StoredText.h"
#include "settings/TrimmedText.h"

#include <QApplication>
#include <QFileInfo>
#include <QTimer>
#include <QWebEngineView>

#include <algorithm>

namespace brevora {

// What the rest of the window may ask of the graphic text editor while it is open on a
// text box (a table cell's text is not a box of its own).
class EditorHost::TextBridge : public TextEditorBridge {
public:
    explicit TextBridge(EditorHost& host) : TextEditorBridge(&host), host_(host) {}
    GraphicTextBox* box() const override
    {
        return host_.textEditing() && host_.target_.cell < 0 ? as<GraphicTextBox>(host_.target()) : nullptr;
    }
    QString selectedText() const override
    {
        return host_.text_ ? host_.text_->textCursor().selectedText().replace(QChar::ParagraphSeparator, u'\n')
                           : QString();
    }
    void replaceText(const QString& text) override
    {
        QString lines = text;
        host_.textEditor().setText(lines.replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    }

private:
    EditorHost& host_;
};

EditorHost& EditorHost::install(DocumentWindow& window)
{
    if (EditorHost* host = of(window))
        return *host;
    return *new EditorHost(window);
}

EditorHost* EditorHost::of(const DocumentWindow& window)
{
    return window.findChild<EditorHost*>(QString(), Qt::FindDirectChildrenOnly);
}

EditorHost::EditorHost(DocumentWindow& window) : QObject(&window), w_(window)
{
    setObjectName("editorHost");
    textBridge_ = new TextBridge(*this);
    w_.pressOn = [this](PageObjectBase* box, QPoint page) -> bool {
        if (auto* text = as<GraphicTextBox>(box)) {
            openTextEditor(*text);
            return true;
        }
        if (auto* html = as<HtmlTextBox>(box))
            return openHtmlEditor(*html, page);
        if (auto* table = as<TableBox>(box))
            return pressOnTable(*table, page);
        return false;
    };
    w_.edits().addPendingCommitter(this, [this] { store(); });
    connect(&w_.selection(), &Selection::changed, this, &EditorHost::selectionChanged);
    connect(&w_, &DocumentWindow::documentEdited, this, &EditorHost::edited);
    connect(&w_, &DocumentWindow::zoomTextChanged, this, &EditorHost::zoomChanged);
    connect(&w_, &DocumentWindow::pagesChanged, this, &EditorHost::pageShown);
}

void EditorHost::pageShown()
{
    // Once a document is in the window, every HTML box knows the pictures it shows, as
    // the editor would find them; the site record and the upload read these lists.
    if (!listsFilled_ && !w_.doc.pages.empty()) {
        fillHtmlBoxFileLists(w_.doc);
        listsFilled_ = true;
    }
    warmUpForHtmlBoxes();
}

void EditorHost::warmUpForHtmlBoxes()
{
    // A page that shows HTML boxes gets the HTML editor ready while the user looks at it.
    if (html_ || !w_.currentPage)
        return;
    for (const PageObjectBase* o : w_.currentPage->objects)
        if (o->objType == kHtmlTextBox) {
            htmlEditor().warmUp(baseUrl());
            return;
        }
}

void EditorHost::warmUpHtmlEditor() { htmlEditor().warmUp(baseUrl()); }

TextEditor& EditorHost::textEditor()
{
    if (!text_)
        text_ = new TextEditor(w_.canvas);
    return *text_;
}

HtmlEditor& EditorHost::htmlEditor()
{
    if (!html_) {
        html_ = new HtmlEditor(w_.canvas);
        html_->setParent(this);
        html_->setMessenger(&w_.messenger());
        html_->chooseLink = [this](const QString& current) {
            return chooseLink ? chooseLink(current) : std::nullopt;
        };
    }
    return *html_;
}

PageObjectBase* EditorHost::target() const
{
    if (!target_.object)
        return nullptr;
    // The page and the object are only compared, never followed, until both are known
    // to be in the document still.
    const auto& pages = w_.doc.pages;
    if (std::find(pages.begin(), pages.end(), target_.page) == pages.end())
        return nullptr;
    for (PageObjectBase* o : target_.page->objects)
        if (o == target_.object)
            return o;
    return nullptr;
}

TableCell* EditorHost::targetCell() const
{
    auto* table = as<TableBox>(target());
    if (!table || target_.cell < 0 || std::size_t(target_.cell) >= table->cells.size())
        return nullptr;
    return &table->cells[std::size_t(target_.cell)];
}

QRect EditorHost::editorRect() const
{
    const PageObjectBase* o = target();
    if (!o)
        return {};
    const double z = w_.zoom;
    auto at = [z](const QRect& r) {
        return QRect(int(r.left() * z), int(r.top() * z), int(r.width() * z), int(r.height() * z));
    };
    switch (target_.placement) {
    case Placement::NewBox: return at(objectRect(*o));
    case Placement::Cell:
        if (const TableCell* c = targetCell())
            return at(cellRect(*as<TableBox>(o), *c));
        return {};
    case Placement::Box: break;
    }
    return at(objectRect(*o).adjusted(2, 0, 4, 0));
}

void EditorHost::start(const Target& t)
{
    close();
    target_ = t;
}

// --- the graphic text editor -----------------------------------------------------------------

void EditorHost::placeTextEditor(bool reload)
{
    w_.setTextEditor(textBridge_);
    const TableCell* cell = targetCell();
    const GraphicTextBox* source = cell ? &cell->text : as<GraphicTextBox>(target());
    if (!source)
        return;
    TextEditor& ed = textEditor();
    // A new box starts aligned left; its font, size and colour are the preferences' it
    // was made with.
    const int align = target_.placement == Placement::NewBox ? kAlignLeft : source->align;
    ed.setStyle(fromStored(source->fontName), int(source->fontSize * w_.zoom), source->textColor, align);
    ed.setGeometry(editorRect());
    if (reload) {
        loadedText_ = fromStoredLines(source->text);
        ed.setText(loadedText_);
    }
}

void EditorHost::showTextEditor(const Target& t)
{
    start(t);
    placeTextEditor(true);
    // A new box's editor starts with one blank.
    if (t.placement == Placement::NewBox)
        textEditor().setText(" ");
    textEditor().show();
    textEditor().raise();
    textEditor().setFocus();
    emit opened();
}

void EditorHost::openTextEditor(GraphicTextBox& box)
{
    if (textEditing() && target_.object == &box && target_.cell < 0)
        return;
    showTextEditor({Kind::Text, w_.currentPage, &box, -1, Placement::Box});
}

void EditorHost::openCellEditor(TableBox& table, TableCell& cell)
{
    const int index = int(&cell - table.cells.data());
    if (index < 0 || std::size_t(index) >= table.cells.size())
        return;
    if (textEditing() && target_.object == &table && target_.cell == index)
        return;
    showTextEditor({Kind::Text, w_.currentPage, &table, index, Placement::Cell});
}

bool EditorHost::pressOnTable(TableBox& table, QPoint page)
{
    TableCell* hit = nullptr;
    for (TableCell& c : table.cells)
        if (cellRect(table, c).contains(page)) {
            hit = &c;
            break;
        }
    if (!hit)
        return false;
    w_.selection().setCurrentCell(hit);
    // The current cell shows the selection marks.
    w_.addDirty(markedArea(table));
    w_.drawPass();
    if (!textMode || !textMode())
        return false; // Picture mode: the tool drags the cell's picture
    openCellEditor(table, *hit);
    return true;
}

// --- the HTML editor --------------------------------------------------------------------------

QUrl EditorHost::baseUrl() const
{
    // Relative addresses in a box resolve from the document's folder.
    if (w_.fileName.isEmpty())
        return QUrl::fromLocalFile("/");
    return QUrl::fromLocalFile(QFileInfo(w_.fileName).absolutePath() + "/");
}

bool EditorHost::openHtml(HtmlTextBox& box, Placement placement, QPoint caret)
{
    if (htmlEditing() && target_.object == &box)
        return true;
    start({Kind::Html, w_.currentPage, &box, -1, placement});
    HtmlEditor& ed = htmlEditor();
    ed.view()->setGeometry(editorRect());
    ed.setZoom(w_.zoom);
    ed.view()->show();
    ed.view()->raise();
    const QString html = fromStored(box.html);
    std::optional<HtmlEditor::Source> loaded;
    if (ed.load(html, box.bgclr, baseUrl()))
        loaded = ed.source();
    if (!loaded) {
        target_ = {};
        ed.view()->hide();
        return false;
    }
    loadedSource_ = box.html;
    loadedSerialized_ = loaded->html;
    w_.setHtmlEditor(&ed);
    const int left = box.bBoxL + (placement == Placement::Box ? 2 : 0);
    ed.focusAt(caret.x() < 0 ? QPointF(-1, -1) : QPointF(caret.x() - left, caret.y() - box.bBoxT));
    ed.refreshState();
    emit opened();
    return true;
}

bool EditorHost::openHtmlEditor(HtmlTextBox& box, QPoint caret) { return openHtml(box, Placement::Box, caret); }

bool EditorHost::openOn(PageObjectBase& box)
{
    if (auto* text = as<GraphicTextBox>(&box)) {
        openTextEditor(*text);
        return true;
    }
    if (auto* html = as<HtmlTextBox>(&box))
        return openHtmlEditor(*html);
    auto* table = as<TableBox>(&box);
    if (!table || table->cells.empty())
        return false;
    TableCell* cell = w_.selection().currentCell();
    if (!cell) {
        cell = &table->cells.front();
        w_.selection().setCurrentCell(cell);
    }
    openCellEditor(*table, *cell);
    return true;
}

void EditorHost::boxDrawn(PageObjectBase& box, std::optional<QSize> table)
{
    if (auto* text = as<GraphicTextBox>(&box)) {
        showTextEditor({Kind::Text, w_.currentPage, text, -1, Placement::NewBox});
    } else if (auto* html = as<HtmlTextBox>(&box)) {
        if (openHtml(*html, Placement::NewBox, QPoint(-1, -1)) && table) {
            html_->insertTable(table->height(), table->width(), true);
            // The table's size was asked in a dialog: the window takes the focus back from it
            // after this, so the editor takes it again once that has happened, the page's
            // own focus and the caret in the first cell with it.
            QTimer::singleShot(0, html_, [this] {
                if (!htmlEditing())
                    return;
                html_->view()->window()->activateWindow();
                html_->takeKeys();
                html_->restoreSelection();
            });
        }
    }
}

// --- storing and closing ------------------------------------------------------------------

void EditorHost::store()
{
    PageObjectBase* o = target();
    if (!o || storing_)
        return;
    storing_ = true;
    if (textEditing()) {
        // Stored as the document file keeps it (without surrounding blanks), so the box
        // looks the same before it is saved and after it is read again.
        const std::string now = trimmedText(toStoredLines(textEditor().text()));
        TableCell* cell = targetCell();
        GraphicTextBox* text = cell ? &cell->text : as<GraphicTextBox>(o);
        if (text && text->text != now) {
            auto edit = w_.edits().begin();
            edit.touch(o, target_.page);
            text->text = now;
            edit.commit();
        }
        loadedText_ = fromStoredLines(now);
    } else if (auto* box = as<HtmlTextBox>(o); box && htmlEditing()) {
        if (const std::optional<HtmlEditor::Source> s = html_->source()) {
            box->workList = s->pictures;
            // A document the user did not change keeps its bytes, however the engine
            // would write it.
            if (s->html != loadedSerialized_) {
                auto edit = w_.edits().begin();
                edit.touch(o, target_.page);
                box->html = s->html.toStdString();
                edit.commit();
                loadedSerialized_ = s->html;
                loadedSource_ = box->html;
            }
        }
    }
    storing_ = false;
}

void EditorHost::close()
{
    if (target_.kind == Kind::None)
        return;
    store();
    const Kind kind = target_.kind;
    target_ = {};
    QWidget* editor = kind == Kind::Text ? static_cast<QWidget*>(text_) : html_->view();
    const bool focused = editor->isAncestorOf(QApplication::focusWidget()) || editor->hasFocus();
    if (kind == Kind::Html)
        w_.setHtmlEditor(nullptr);
    else
        w_.setTextEditor(nullptr);
    editor->hide();
    if (focused)
        w_.setFocus();
    emit closed();
}

// --- what the window tells the editors ------------------------------------------------------------

void EditorHost::selectionChanged()
{
    if (target_.kind == Kind::None || storing_)
        return;
    const PageObjectBase* selected = w_.selectedItem();
    const bool stays = selected && selected == target_.object
                       && (target_.cell < 0 || w_.selection().currentCell() == targetCell());
    if (!stays)
        close();
}

void EditorHost::edited(const EditSummary& summary)
{
    warmUpForHtmlBoxes();
    if (target_.kind == Kind::None || storing_)
        return;
    PageObjectBase* o = target();
    if (!o) {
        close(); // the object has gone: nothing is stored
        return;
    }
    if (std::find(summary.objects.begin(), summary.objects.end(), o) == summary.objects.end())
        return;
    // Changed elsewhere (undo, a correction, the palette): the editor shows the object.
    if (textEditing()) {
        const TableCell* cell = targetCell();
        const GraphicTextBox* text = cell ? &cell->text : as<GraphicTextBox>(o);
        placeTextEditor(text && fromStoredLines(text->text) != loadedText_);
    } else if (auto* box = as<HtmlTextBox>(o)) {
        html_->view()->setGeometry(editorRect());
        if (box->html != loadedSource_ && html_->load(fromStored(box->html), box->bgclr, baseUrl())) {
            loadedSource_ = box->html;
            loadedSerialized_ = html_->source().value_or(HtmlEditor::Source{}).html;
        }
    }
}

void EditorHost::zoomChanged()
{
    if (textEditing()) {
        placeTextEditor(false);
    } else if (htmlEditing()) {
        html_->view()->setGeometry(editorRect());
        html_->setZoom(w_.zoom);
    }
}

} // namespace brevora
