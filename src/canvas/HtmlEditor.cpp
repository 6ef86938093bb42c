/*
 * Runs the HTML box editor in a web view parented to the canvas, steered by a script injected into
 * its own world that exposes functions under window.brevora. Every command goes through call(),
 * which first makes sure the blank page has loaded and then waits on a nested event loop for the
 * script's answer, each wait bounded by kTimeoutMs. State the script reports, unasked as a
 * prefixed console message or on request, passes through takeState to stateChanged. Attribute
 * records cross both ways through one field list per type, and the property dialogs write back
 * only when accepted.
 */
#include "canvas/HtmlEditor.h"

#include "builder/notation/HexColour.h"
#include "canvas/BoxWebPage.h"
#include "canvas/DialogRunner.h"
#include "builder/drawing/DrawSupport.h"
#include "model/Messenger.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QJsonDocument>
#include <QLineEdit>
#include <QJsonObject>
#include <QPointer>
#include <QTimer>
#include <QWebEngineScript>
#include <QWebEngineScriptCollection>
#include <QWebEngineView>

#include <algorithm>
#include <memory>
#include <optional>
#include <type_traits>

namespace brevora {

namespace {

// The fields of what the editor's script reports and takes, each under the name the script
// uses, listed once for both directions.
void eachField(HtmlEditorState& s, const auto& f)
{
    // These keys serve both fromScript and toScript, so each must match the name the script reads
    // and writes.
    f("fontName", s.fontName);
    f("fontSize", s.fontSize);
    f("bold", s.bold);
    f("italic", s.italic);
    f("underline", s.underline);
    f("paragraphStyle", s.paragraphStyle);
    f("paragraphStyles", s.paragraphStyles);
    f("justification", s.justification);
    f("textSelected", s.textSelected);
    f("pictureSelected", s.pictureSelected);
    f("linkSelected", s.linkSelected);
    f("tableSelected", s.tableSelected);
    f("cellSelected", s.cellSelected);
}

void eachField(HtmlTableAttributes& a, const auto& f)
{
    f("rows", a.rows);
    f("columns", a.columns);
    f("width", a.width);
    f("percent", a.percent);
    f("border", a.border);
    f("borderColor", a.borderColor);
    f("background", a.background);
    f("bgColor", a.bgColor);
    f("cellSpacing", a.cellSpacing);
    f("cellPadding", a.cellPadding);
}

void eachField(HtmlCellAttributes& a, const auto& f)
{
    f("width", a.width);
    f("widthPercent", a.widthPercent);
    f("height", a.height);
    f("heightPercent", a.heightPercent);
    f("align", a.align);
    f("vAlign", a.vAlign);
    f("background", a.background);
    f("bgColor", a.bgColor);
    f("borderColor", a.borderColor);
    f("noWrap", a.noWrap);
}

void eachField(HtmlPictureAttributes& a, const auto& f)
{
    f("src", a.src);
    f("alt", a.alt);
    f("width", a.width);
    f("height", a.height);
    f("border", a.border);
    f("align", a.align);
}

// A record from what the script sent; nothing when it sent nothing.
template <class Record>
std::optional<Record> fromScript(const QVariantMap& m)
{
    // A failed or timed-out call gives an invalid QVariant whose toMap() is empty, so failures
    // also arrive here as nothing.
    if (m.isEmpty())
        return std::nullopt;
    Record r;
    eachField(r, [&m](const char* name, auto& value) {
        using Value = std::decay_t<decltype(value)>;
        if constexpr (std::is_same_v<Value, QStringList>)
            value = m.value(name).toStringList(); // the script sends a list of strings
        else
            value = m.value(name).value<Value>();
    });
    return r;
}

template <class Record>
QJsonObject toScript(Record r)
{
    QJsonObject o;
    // The record is taken by value because eachField needs a non-const reference.
    eachField(r, [&o](const char* name, auto& value) { o.insert(name, QJsonValue::fromVariant(QVariant::fromValue(value))); });
    return o;
}

// Console messages starting with this prefix carry the script's state as JSON; consoleMessage
// drops all others.
const QString kStatePrefix = QStringLiteral("\u0001brevora-state ");

// The page the editor starts from; a box's document replaces it.
const QString kBlankPage = QStringLiteral("<html><head></head><body></body></html>");

QString editorScript()
{
    QFile f(":/canvas/html_editor.js");
    // A missing resource gives an empty script, so window.brevora never exists and every call's
    // expression yields null.
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

QString hex(Colour c) { return "#" + QString::fromStdString(colourToHex(c)); }

// The markup of the Insert menu's controls.
struct Element {
    HtmlInsert item;
    const char* tag;
    const char* type;  // the input's type, or nullptr
    const char* value; // the button's caption, or nullptr
    const char* text;  // the element's text, or nullptr
};

// insertItem looks items up here; DropDownBox and ListBox share the select tag and differ only in
// the size attribute insertItem adds.
constexpr Element kElements[] = {
    {HtmlInsert::Button, "input", "button", "Button", nullptr},
    {HtmlInsert::CheckBox, "input", "checkbox", nullptr, nullptr},
    {HtmlInsert::DropDownBox, "select", nullptr, nullptr, nullptr},
    {HtmlInsert::ListBox, "select", nullptr, nullptr, nullptr},
    {HtmlInsert::RadioButton, "input", "radio", nullptr, nullptr},
    {HtmlInsert::TextArea, "textarea", nullptr, nullptr, nullptr},
    {HtmlInsert::TextField, "input", "text", nullptr, nullptr},
    {HtmlInsert::Iframe, "iframe", nullptr, nullptr, nullptr},
    {HtmlInsert::Marquee, "marquee", nullptr, nullptr, "Marquee"},
};

const char* tableFunction(HtmlTableCommand c)
{
    switch (c) {
    case HtmlTableCommand::InsertRows: return "insertRows";
    case HtmlTableCommand::InsertColumns: return "insertColumns";
    case HtmlTableCommand::InsertCell: return "insertCell";
    case HtmlTableCommand::DeleteRow: return "deleteRow";
    case HtmlTableCommand::DeleteColumn: return "deleteColumn";
    case HtmlTableCommand::DeleteCell: return "deleteCell";
    case HtmlTableCommand::MergeCells: return "mergeCells";
    case HtmlTableCommand::SplitCells: return "splitCells";
    }
    return "";
}

} // namespace

QString safeCommentText(const QString& text)
{
    QString t = text;
    // Replacing repeats because one pass leaves pairs behind: "---" becomes "- --", then "- - -".
    while (t.contains(u"--"))
        t.replace(QStringLiteral("--"), QStringLiteral("- -"));
    // Comment text may not start with ">" or "->", end with "-" or contain "--", so a space is
    // added at either end as needed.
    if (t.startsWith(u'>') || t.startsWith(u"->"))
        t.prepend(u' ');
    if (t.endsWith(u'-'))
        t.append(u' ');
    return t;
}

HtmlEditor::HtmlEditor(QWidget* canvas)
{
    // The view is a child of the canvas so it can be placed over a box; it starts hidden.
    view_ = new QWebEngineView(canvas);
    view_->setObjectName("HTMLEdit");
    view_->setAccessibleName("HTML Text");
    view_->setContextMenuPolicy(Qt::NoContextMenu);
    page_ = new BoxWebPage(view_);
    view_->setPage(page_);
    QWebEngineScript script;
    script.setName("brevora-editor");
    // The script runs in its own world, before any of the document's content, and not inside
    // frames such as inserted iframes.
    script.setWorldId(BoxWebPage::kScriptWorld);
    script.setInjectionPoint(QWebEngineScript::DocumentCreation);
    script.setRunsOnSubFrames(false);
    script.setSourceCode(editorScript());
    page_->scripts().insert(script);
    connect(page_, &BoxWebPage::consoleMessage, this, &HtmlEditor::consoleMessage);
    // loading_ and loaded_ are set only here and in warmUp; ready() waits on them.
    connect(page_, &QWebEnginePage::loadFinished, this, [this](bool ok) {
        loading_ = false;
        loaded_ = ok;
    });
    view_->hide();
}

HtmlEditor::~HtmlEditor() = default;

Messenger& HtmlEditor::messenger() { return messenger_ ? *messenger_ : silentMessenger(); }

void HtmlEditor::warmUp(const QUrl& base)
{
    // A new base makes the loaded page stale, so the blank page loads again under it.
    if (base != base_) {
        base_ = base;
        loaded_ = false;
    }
    if (loaded_ || loading_)
        return;
    // The blank page is loaded once; each box's document then replaces its content.
    loading_ = true;
    page_->showHtml(kBlankPage, base_);
}

bool HtmlEditor::ready()
{
    if (loaded_)
        return true;
    QEventLoop loop;
    // Connected before warmUp so that a load finishing during the wait quits the loop. User input
    // is held back meanwhile. After kTimeoutMs the loop quits anyway, and loaded_ gives the
    // result.
    const QMetaObject::Connection c = connect(page_, &QWebEnginePage::loadFinished, &loop, &QEventLoop::quit);
    warmUp(base_);
    if (loading_) {
        QTimer::singleShot(kTimeoutMs, &loop, &QEventLoop::quit);
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    }
    disconnect(c);
    return loaded_;
}

QVariant HtmlEditor::call(const char* function, const QJsonArray& args)
{
    // An unloaded page answers with an invalid QVariant; a page without the script evaluates the
    // expression to null.
    if (!ready())
        return {};
    // The arguments reach the page as JSON literals, never as script text.
    const QString script = QStringLiteral("window.brevora ? brevora.%1.apply(null, %2) : null")
                               .arg(QLatin1String(function),
                                    QString::fromUtf8(QJsonDocument(args).toJson(QJsonDocument::Compact)));
    // The answer and the loop guard outlive a timeout: a late callback still writes to the shared
    // pair and, the loop being gone, quits nothing.
    auto answer = std::make_shared<std::pair<bool, QVariant>>(false, QVariant());
    QEventLoop loop;
    QPointer<QEventLoop> guard(&loop);
    page_->runJavaScript(script, BoxWebPage::kScriptWorld, [answer, guard](const QVariant& v) {
        *answer = {true, v};
        if (guard)
            guard->quit();
    });
    // When the callback already ran, the loop is not entered.
    if (!answer->first) {
        QTimer::singleShot(kTimeoutMs, &loop, &QEventLoop::quit);
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    }
    return answer->second;
}

bool HtmlEditor::exec(const QString& command, const QJsonValue& value)
{
    // A null value sends the command alone; the result is true only when the script answers true.
    return call("exec", value.isNull() ? QJsonArray{command} : QJsonArray{command, value}).toBool();
}

bool HtmlEditor::load(const QString& html, Colour background, const QUrl& base)
{
    warmUp(base);
    // No colour shows white behind the document.
    page_->setBackgroundColor(background == kNoColour ? QColor(Qt::white) : toQColor(background));
    // Cleared so the previous box's state is not shown; stateChanged is not emitted here.
    state_ = {};
    return call("load", {html}).toBool();
}

std::optional<HtmlEditor::Source> HtmlEditor::source()
{
    const QVariantMap m = call("source").toMap();
    // A missing html key means the call failed, which is told apart from an empty document.
    if (!m.contains("html"))
        return std::nullopt;
    Source s;
    s.html = m.value("html").toString();
    for (const QVariant& p : m.value("pictures").toList())
        s.pictures.push_back(p.toString().toStdString());
    return s;
}

void HtmlEditor::takeKeys()
{
    // Takes the focus. Then, only while visible and when the script agrees to wait, it polls
    // framed until that answers true or kFrameWaitMs passes; each poll is a full call.
    view_->setFocus();
    // Wait for two frames (a blink while it is visible, bounded when it is not).
    if (view_->isVisible() && call("awaitFrame").toBool()) {
        QElapsedTimer clock;
        clock.start();
        bool framed = false;
        while (!framed && clock.elapsed() < kFrameWaitMs)
            framed = call("framed").toBool();
    }
}

void HtmlEditor::focusAt(QPointF point)
{
    takeKeys();
    call("focusAt", {point.x(), point.y()});
}

void HtmlEditor::setZoom(double zoom) { view_->setZoomFactor(std::clamp(zoom, 0.25, 5.0)); }

// --- state -----------------------------------------------------------------------------------

void HtmlEditor::takeState(const QVariantMap& m)
{
    std::optional<HtmlEditorState> s = fromScript<HtmlEditorState>(m);
    // An empty report leaves the state as it was and emits nothing.
    if (!s)
        return;
    state_ = *s;
    emit stateChanged();
}

void HtmlEditor::consoleMessage(const QString& message)
{
    if (!message.startsWith(kStatePrefix))
        return;
    // Text that is not a JSON object parses to an empty map and is ignored by takeState.
    takeState(QJsonDocument::fromJson(message.mid(kStatePrefix.size()).toUtf8()).object().toVariantMap());
}

void HtmlEditor::refreshState() { takeState(call("state").toMap()); }

// --- formatting --------------------------------------------------------------------------------

void HtmlEditor::restoreSelection()
{
    // The view takes the focus first so the restored selection is the active one.
    view_->setFocus();
    call("restore");
}

void HtmlEditor::setFontName(const QString& name) { exec("fontName", name); }
// HTML font sizes run 1 to 7: 9 is sent as "7", 0 as "1".
void HtmlEditor::setFontSize(int htmlSize) { exec("fontSize", QString::number(std::clamp(htmlSize, 1, 7))); }
void HtmlEditor::toggleBold() { exec("bold"); }
void HtmlEditor::toggleItalic() { exec("italic"); }
void HtmlEditor::toggleUnderline() { exec("underline"); }

void HtmlEditor::setJustification(int justification)
{
    static const char* const commands[] = {"justifyLeft", "justifyCenter", "justifyRight", "justifyFull"};
    // Values 1 to 4 select left, center, right and full: 2 gives justifyCenter, and any other
    // value does nothing.
    if (justification >= 1 && justification <= 4)
        exec(commands[justification - 1]);
}

void HtmlEditor::setParagraphStyle(const QString& style) { call("paragraphStyle", {style}); }
void HtmlEditor::indent(bool increase) { exec(increase ? "indent" : "outdent"); }

void HtmlEditor::setTextColour(Colour colour)
{
    // Text always has a colour; "none" leaves it as it is.
    if (colour != kNoColour)
        exec("foreColor", hex(colour));
}

void HtmlEditor::setBackgroundColour(Colour colour)
{
    // No colour clears the highlight with transparent rather than being skipped, unlike the text
    // colour.
    exec("hiliteColor", colour == kNoColour ? QString("transparent") : hex(colour));
}

// --- insertions ----------------------------------------------------------------------------------

void HtmlEditor::insertItem(HtmlInsert item)
{
    switch (item) {
    // Three items are commands of their own; the rest are found in kElements, and an item in
    // neither inserts nothing.
    case HtmlInsert::HorizontalLine: exec("insertHorizontalRule"); return;
    case HtmlInsert::LineBreak: exec("insertLineBreak"); return;
    case HtmlInsert::NoBreakSpace: insertHtml("&nbsp;"); return;
    default: break;
    }
    for (const Element& e : kElements) {
        if (e.item != item)
            continue;
        QJsonObject attributes;
        if (e.type)
            attributes["type"] = e.type;
        if (e.value)
            attributes["value"] = e.value;
        // A select with a size of 4 shows as a list; without one it is a drop-down.
        if (item == HtmlInsert::ListBox)
            attributes["size"] = "4";
        call("insertElement", {e.tag, attributes, e.text ? e.text : ""});
    }
}

void HtmlEditor::insertHtml(const QString& html) { call("insertHtml", {html}); }

void HtmlEditor::insertComment(const QString& text) { call("insertComment", {safeCommentText(text)}); }

void HtmlEditor::insertTable(int rows, int columns, bool fullWidth)
{
    // Rows and columns outside 1 to kMaxTableSize insert nothing. A full-width table sends 100%;
    // otherwise an empty string is sent.
    if (rows < 1 || columns < 1 || rows > kMaxTableSize || columns > kMaxTableSize)
        return;
    call("insertTable", {rows, columns, fullWidth ? "100%" : ""});
}

void HtmlEditor::insertObject()
{
    InsertObjectDialog dlg(view_->window());
    // Cancelling, or leaving the data field blank after trimming, inserts nothing.
    if (dialogs().exec(dlg) != QDialog::Accepted || dlg.edData->text().trimmed().isEmpty())
        return;
    QJsonObject attributes{{"data", dlg.edData->text().trimmed()}, {"type", dlg.edType->text().trimmed()},
                           {"width", dlg.edWidth->text().trimmed()}, {"height", dlg.edHeight->text().trimmed()}};
    call("insertElement", {"object", attributes, ""});
}

void HtmlEditor::tableCommand(HtmlTableCommand command) { call("table", {tableFunction(command)}); }

void HtmlEditor::clipboard(ClipboardAction action)
{
    // The focus moves to the view first so the page action applies to its selection.
    view_->setFocus();
    switch (action) {
    case ClipboardAction::Cut: page_->triggerAction(QWebEnginePage::Cut); break;
    case ClipboardAction::Copy: page_->triggerAction(QWebEnginePage::Copy); break;
    case ClipboardAction::Paste: page_->triggerAction(QWebEnginePage::Paste); break;
    }
}

// --- attributes and the editor's dialogs ---------------------------------------------------------

std::optional<HtmlTableAttributes> HtmlEditor::tableAttributes() { return fromScript<HtmlTableAttributes>(call("tableAttributes").toMap()); }

bool HtmlEditor::setTableAttributes(const HtmlTableAttributes& a) { return call("setTableAttributes", {toScript(a)}).toBool(); }

std::optional<HtmlCellAttributes> HtmlEditor::cellAttributes() { return fromScript<HtmlCellAttributes>(call("cellAttributes").toMap()); }

bool HtmlEditor::setCellAttributes(const HtmlCellAttributes& a) { return call("setCellAttributes", {toScript(a)}).toBool(); }

std::optional<HtmlPictureAttributes> HtmlEditor::pictureAttributes() { return fromScript<HtmlPictureAttributes>(call("pictureAttributes").toMap()); }

bool HtmlEditor::setPictureAttributes(const HtmlPictureAttributes& a) { return call("setPictureAttributes", {toScript(a)}).toBool(); }

std::optional<QString> HtmlEditor::linkAddress()
{
    const QVariant v = call("linkAddress");
    // Invalid (a failed call) and null (no link) both give nothing.
    if (!v.isValid() || v.isNull())
        return std::nullopt;
    return v.toString();
}

bool HtmlEditor::setLink(const QString& address) { return call("setLink", {address}).toBool(); }

void HtmlEditor::pictureProperties()
{
    // With no picture selected the dialog starts from default attributes.
    const std::optional<HtmlPictureAttributes> before = pictureAttributes();
    PicturePropertiesDialog dlg(view_->window());
    dlg.load(before.value_or(HtmlPictureAttributes{}));
    if (dialogs().exec(dlg) != QDialog::Accepted)
        return;
    const HtmlPictureAttributes a = dlg.result();
    if (!before && a.src.isEmpty())
        return; // nothing to insert
    setPictureAttributes(a);
}

void HtmlEditor::hyperlinkProperties()
{
    // The current address, or an empty string when there is none, is offered. A cancelled choice
    // changes nothing, and a chosen one is trimmed.
    if (!chooseLink)
        return;
    if (const std::optional<QString> chosen = chooseLink(linkAddress().value_or(QString())))
        setLink(chosen->trimmed());
}

void HtmlEditor::tableProperties()
{
    const std::optional<HtmlTableAttributes> before = tableAttributes();
    // No selected table means no dialog.
    if (!before)
        return;
    TablePropertiesDialog dlg(view_->window());
    dlg.load(*before);
    if (dialogs().exec(dlg) == QDialog::Accepted)
        setTableAttributes(dlg.result());
}

void HtmlEditor::cellProperties()
{
    const std::optional<HtmlCellAttributes> before = cellAttributes();
    if (!before)
        return;
    CellPropertiesDialog dlg(view_->window());
    dlg.load(*before);
    if (dialogs().exec(dlg) != QDialog::Accepted)
        return;
    // When the dialog's result is nothing, the cell is left as it was.
    if (const std::optional<HtmlCellAttributes> a = dlg.result(messenger()))
        setCellAttributes(*a);
}

} // namespace brevora
