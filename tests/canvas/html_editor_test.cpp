// The HTML editor over HTML text boxes: what it stores, that it stores it into the box it
// was opened on, and that a box's own HTML never acts in the editor or the renderer.
#include "canvas/BoxWebPage.h"
#include "canvas/EditorHost.h"
#include "canvas/HtmlEditor.h"
#include "canvas/PreviewWebPage.h"
#include "canvas/TableSetupDialog.h"
#include "canvas/WebEngineRenderer.h"
#include "canvas_window.h"
#include "model/Pages.h"
#include "scripted_dialogs.h"
#include "test_support.h"
#include "typing.h"

#include <QLineEdit>
#include <QTcpServer>
#include <QWebEngineView>
#include <gtest/gtest.h>

using namespace brevora;
using namespace brevora::test;

namespace {

const char* kParagraph = "<html><head></head><body style=\"margin:0px;\"><p>Hello</p></body></html>";

// A canvas window set up for the HTML editor. Its `host` member is set by its default initialiser,
// which runs after the CanvasWindow base and before this body, so the editor host already exists
// when the window is made active.
struct HtmlWindow : CanvasWindow {
    HtmlWindow()
    {
        // Each test opens the editor by clicking an HTML box, so the window starts with the edit
        // tool.
        child.setTool(ToolKind::Edit);
        // The tests check `modified()` afterwards, so only what a test does itself can mark the
        // window modified.
        child.setModified(false);
        // Keys reach the editor of the active window only.
        QApplication::setActiveWindow(&child);
    }
    // Adds an HTML text box through the base's `box()` and puts the given source into it. The
    // static cast relies on `box()` making an object of the kind it is asked for.
    HtmlTextBox* html(int x, int y, int w, int h, const char* source)
    {
        auto* b = static_cast<HtmlTextBox*>(box(kHtmlTextBox, x, y, w, h));
        b->html = source;
        return b;
    }
    HtmlEditor& editor() { return host.htmlEditor(); }
    // Gives an empty string while the editor has no source yet, so callers that poll keep waiting
    // instead of reading an empty optional.
    QString source() { return editor().source().value_or(HtmlEditor::Source{}).html; }
    // Types into the editor and waits until the page has it.
    void type(const QString& text, const QString& shows)
    {
        // Typing reaches the page asynchronously, so the next line polls the source until the
        // expected text shows up.
        typeText(editor().view(), text);
        EXPECT_TRUE(waitUntil([&] { return source().contains(shows); })) << source().toStdString();
    }
    EditorHost& host = EditorHost::install(child);
};

// A table of two rows and two columns drawn with the table tool, its editor open.
void drawTwoByTwoTable(HtmlWindow& w)
{
    // Answers the table setup dialog with 2 rows and 2 columns and accepts it, so the table tool's
    // drag finishes without a modal dialog waiting for input.
    test::ScriptedDialogs dialogs;
    dialogs.answer<TableSetupDialog>([](TableSetupDialog& d) {
        d.edRows->setText("2");
        d.edColumns->setText("2");
        return int(QDialog::Accepted);
    });
    w.child.setTool(ToolKind::Table);
    w.drag(w.at(50, 50), w.at(250, 150));
}

} // namespace

TEST(HtmlEditor, StoresTheEditWithoutTheZoom)
{
    HtmlWindow w;
    HtmlTextBox* h = w.html(40, 50, 300, 120, kParagraph);
    // With the box at 40, 50, 300 x 120 and zoom 1.5, the view becomes (42 x 1.5, 50 x 1.5, 302 x
    // 1.5, 120 x 1.5) = (63, 75, 453, 180).
    w.child.setZoom(1.5);
    w.click(60, 60);
    ASSERT_TRUE(w.host.htmlEditing());
    EXPECT_EQ(w.child.htmlEditor(), &w.editor());
    QWebEngineView* view = w.editor().view();
    EXPECT_TRUE(view->isVisible());
    EXPECT_DOUBLE_EQ(view->zoomFactor(), 1.5);
    EXPECT_EQ(view->geometry(), QRect(63, 75, 453, 180)); // (L + 2, T, W + 2, H) x 1.5

    // Open and close without an edit: the box keeps its bytes and nothing is marked.
    w.click(600, 400);
    EXPECT_FALSE(w.host.htmlEditing());
    EXPECT_EQ(w.child.htmlEditor(), nullptr);
    EXPECT_EQ(h->html, kParagraph);
    EXPECT_FALSE(w.child.modified());

    // Enter breaks the line; the stored document carries no zoom.
    w.click(60, 60);
    w.type("abc\nd", "abc<br>d");
    w.click(600, 400);
    EXPECT_NE(h->html.find("abc<br>d"), std::string::npos) << h->html;
    EXPECT_EQ(h->html.find("zoom"), std::string::npos) << h->html;
    // `rfind` from position 0 checks that the stored HTML starts with `<html>`.
    EXPECT_EQ(h->html.rfind("<html>", 0), 0u) << h->html;
    EXPECT_NE(h->html.find("<body style=\"margin:0px;\">"), std::string::npos) << h->html;
    EXPECT_TRUE(w.child.modified());
}

TEST(HtmlEditor, TheEditGoesToTheBoxItWasOpenedOn)
{
    HtmlWindow w;
    HtmlTextBox* a = w.html(20, 20, 200, 60, kParagraph);
    HtmlTextBox* b = w.html(300, 20, 200, 60, "<html><head></head><body>second</body></html>");
    // Clicking B while A's editor is open has to store A's edit first, then open B's.
    w.click(30, 30);
    w.type("X", "X");
    w.click(310, 30);
    EXPECT_NE(a->html.find("X"), std::string::npos) << a->html;
    EXPECT_EQ(b->html, "<html><head></head><body>second</body></html>");
    ASSERT_TRUE(w.host.htmlEditing());
    EXPECT_EQ(w.host.target(), b);
    EXPECT_TRUE(w.source().contains("second"));

    // Switching page mid-edit keeps the edit in B.
    w.type("Y", "Y");
    // A new page is added so that `showPageAt(1)` leaves the page that holds B while B's editor is
    // still open.
    addPage(w.child.doc, false, w.prefs);
    w.child.showPageAt(1);
    EXPECT_FALSE(w.host.htmlEditing());
    EXPECT_NE(b->html.find("Y"), std::string::npos) << b->html;
    EXPECT_EQ(a->html.find("Y"), std::string::npos);

    // A save, a build or an undo first writes the open editor's text into its box.
    w.child.showPageAt(0);
    w.click(30, 30);
    w.type("Z", "Z");
    // This commits the editor's text into A without closing it, as the next check shows.
    w.child.edits().commitPending();
    EXPECT_NE(a->html.find("Z"), std::string::npos) << a->html;
    EXPECT_TRUE(w.host.htmlEditing());
}

TEST(HtmlEditor, ABoxsScriptsNeverRunAndNothingRemoteLoads)
{
    // The server only listens on localhost. Any request the box's HTML sends, whether for the
    // stylesheet, an image or the iframe, would show up here as a pending connection.
    QTcpServer server;
    ASSERT_TRUE(server.listen(QHostAddress::LocalHost));
    const std::string remote = "http://127.0.0.1:" + std::to_string(server.serverPort());
    // Each part tries to act in a different way. Inline scripts, a meta refresh and an onerror
    // handler would each change the title, the background or the paragraph's text, and the link,
    // images and iframe would each contact the server.
    const std::string source =
        "<html><head><title>Mine</title><link rel=\"stylesheet\" href=\"" + remote + "/s.css\">"
        "<meta http-equiv=\"refresh\" content=\"0;url=data:text/html,%3Ctitle%3Eran%3C/title%3E\">"
        "<script>document.title='ran'</script></head><body style=\"margin:0px;background:#ffffff\">"
        "<p id=\"p\">still</p><img src=\"" + remote + "/p.png\"><img src=\"none.png\" onerror=\"document.title='ran'\">"
        "<iframe src=\"" + remote + "/f.html\"></iframe>"
        "<script>document.body.style.background='#ff0000';document.getElementById('p').textContent='ran'</script>"
        "</body></html>";
    HtmlWindow w;
    HtmlTextBox* h = w.html(20, 20, 300, 200, source.c_str());
    w.click(30, 30);
    ASSERT_TRUE(w.host.htmlEditing());
    QApplication::processEvents();
    // The predicate is never true, so this only waits 500 ms, giving scripts and loads time to run
    // before the checks.
    waitUntil([] { return false; }, 500);
    EXPECT_EQ(w.editor().view()->title(), "Mine");
    const QString now = w.source();
    EXPECT_TRUE(now.contains("<p id=\"p\">still</p>")) << now.toStdString();
    EXPECT_TRUE(now.contains("<body style=\"margin:0px;background:#ffffff\">")) << now.toStdString();
    w.click(600, 400);
    EXPECT_EQ(h->html, source); // unchanged, so stored as it was
    EXPECT_FALSE(server.hasPendingConnections());

    // The canvas's renderer draws it the same way: white, not red.
    WebEngineRenderer renderer;
    QImage image;
    bool done = false;
    // The callback only stores the image and sets a flag. The next line spins the event loop until
    // that flag is set.
    renderer.render({1, source, 200, 100, kNoColour}, [&](const HTMLRenderResult& r) {
        image = r.image;
        done = true;
    });
    ASSERT_TRUE(waitUntil([&] { return done; }, 30000));
    ASSERT_FALSE(image.isNull());
    // A pixel near the bottom-right corner of the 200 x 100 image shows the body's background.
    EXPECT_EQ(image.pixelColor(190, 90), QColor(Qt::white));
    // Nobody asked the server for anything.
    EXPECT_FALSE(server.hasPendingConnections());
    // Waits another 200 ms for a request that arrives late.
    EXPECT_FALSE(server.waitForNewConnection(200));
}

TEST(HtmlEditor, ANewHtmlBoxOpensItsEditorAtOnce)
{
    HtmlWindow w;
    w.child.setTool(ToolKind::HTMLBox);
    w.drag(w.at(50, 50), w.at(250, 150));
    auto* h = as<HtmlTextBox>(w.child.selectedItem());
    ASSERT_NE(h, nullptr);
    ASSERT_TRUE(w.host.htmlEditing());
    EXPECT_EQ(w.editor().view()->geometry(), QRect(50, 50, 200, 100));
    w.type("new", "new");
    w.child.selectObject(nullptr);
    // The typed text sits straight in the body, which gets the zero margin.
    EXPECT_EQ(h->html, "<html><head></head><body style=\"margin:0px;\">new</body></html>");
}

TEST(HtmlEditor, TheTableToolsTableTakesTypingInItsFirstCell)
{
    HtmlWindow w;
    drawTwoByTwoTable(w);
    ASSERT_TRUE(w.host.htmlEditing());
    // The table's first cell takes typing at once, without a click into it.
    w.type("A1", "<td>A1</td>");
}

TEST(HtmlEditor, TabGoesFromCellToCellAndAddsARowAfterTheLastWithoutTypingSpaces)
{
    HtmlWindow w;
    drawTwoByTwoTable(w);
    ASSERT_TRUE(w.host.htmlEditing());
    QWidget* view = w.editor().view();
    auto tab = [&](bool back) {
        // Tab is sent with a tab character as its text, as a real key press would be. That is why
        // the source is also checked for a literal tab.
        pressKey(view, back ? Qt::Key_Backtab : Qt::Key_Tab, back ? QString() : QString("\t"),
                 back ? Qt::ShiftModifier : Qt::NoModifier);
    };
    typeText(view, "A1");
    tab(false);
    typeText(view, "B1");
    tab(false);
    typeText(view, "A2");
    tab(false);
    typeText(view, "B2");
    // Tab in the last cell, B2, adds a third row and moves to its first cell, where C1 is typed.
    // Back-tab then returns to B2 with its text selected, so "b2" replaces "B2". The untouched new
    // cell holds only `<br>`.
    tab(false); // the last cell: a new row
    typeText(view, "C1");
    tab(true); // back in B2, whose text is selected and typed over
    typeText(view, "b2");
    const QString rows = "<tr><td>A1</td><td>B1</td></tr><tr><td>A2</td><td>b2</td></tr><tr><td>C1</td><td><br></td></tr>";
    EXPECT_TRUE(waitUntil([&] { return w.source().contains(rows); })) << w.source().toStdString();
    EXPECT_FALSE(w.source().contains("&nbsp;"));
    EXPECT_FALSE(w.source().contains("\t"));
}

TEST(HtmlEditor, ClickingIntoACellHoldingOnlyANoBreakSpaceLeavesNoneBehind)
{
    HtmlWindow w;
    HtmlTextBox* h = w.html(20, 20, 300, 100,
                            "<html><head></head><body style=\"margin:0px;\"><table border=\"1\" width=\"300\"><tbody>"
                            "<tr><td>&nbsp;</td><td>x</td></tr></tbody></table></body></html>");
    // The click lands in the first cell, which holds only `&nbsp;`, so typing Z has to replace
    // that space instead of being added beside it.
    w.click(40, 30);
    ASSERT_TRUE(w.host.htmlEditing());
    w.type("Z", "<td>Z</td>");
    w.child.selectObject(nullptr);
    EXPECT_TRUE(QString::fromStdString(h->html).contains("<tr><td>Z</td><td>x</td></tr>")) << h->html;
    EXPECT_FALSE(QString::fromStdString(h->html).contains("&nbsp;")) << h->html;
}

TEST(HtmlEditor, StateAndFormattingGoThroughTheBridge)
{
    HtmlWindow w;
    w.html(20, 20, 300, 100, "<html><head></head><body><p>one two</p></body></html>");
    w.click(30, 25);
    HtmlEditorBridge* bridge = w.child.htmlEditor();
    ASSERT_NE(bridge, nullptr);
    // The bridge's state is read only after `refreshState()` has brought it up to date.
    w.editor().refreshState();
    EXPECT_EQ(bridge->state().paragraphStyle, "Normal");
    EXPECT_FALSE(bridge->state().bold);
    EXPECT_TRUE(bridge->state().paragraphStyles.contains("Heading 1"));
    // Select everything, then format it.
    pressKey(w.editor().view(), Qt::Key_A, {}, Qt::ControlModifier);
    // Ctrl+A is handled asynchronously. Waiting for `textSelected` makes sure the formatting calls
    // that follow act on a selection.
    ASSERT_TRUE(waitUntil([&] { return bridge->state().textSelected; }));
    bridge->toggleBold();
    // The low byte is red, so 0x0000FF is expected in the source as `#ff0000`.
    bridge->setTextColour(0x0000FF); // red in the stored layout
    w.editor().refreshState();
    EXPECT_TRUE(bridge->state().bold);
    bridge->setParagraphStyle("Heading 2");
    w.editor().refreshState();
    EXPECT_EQ(bridge->state().paragraphStyle, "Heading 2");
    bridge->indent(true);
    const QString s = w.source();
    EXPECT_TRUE(s.contains("<b>")) << s.toStdString();
    EXPECT_TRUE(s.contains("color=\"#ff0000\"", Qt::CaseInsensitive)) << s.toStdString();
    EXPECT_TRUE(s.contains("<h2>")) << s.toStdString();
    EXPECT_TRUE(s.contains("<blockquote")) << s.toStdString();
}

TEST(HtmlEditor, ShownDocumentsListThePicturesOfTheirHtmlBoxes)
{
    CanvasWindow w;
    auto* h = static_cast<HtmlTextBox*>(w.box(kHtmlTextBox, 10, 10, 100, 50));
    h->html = "<html><body><img src=\"/pictures/a.png\"><img src=\"remote.png\"></body></html>";
    EditorHost::install(w.child);
    w.child.showPageAt(0);
    // Only the root-based src is listed, as a file URL. The relative `remote.png` does not appear
    // in the list.
    EXPECT_EQ(h->workList, std::vector<std::string>{"file:///pictures/a.png"});
}

TEST(HtmlEditor, ABoxPageNeverNavigatesAway)
{
    // A refresh, a link or a form would leave the HTML the page was given.
    TempDir dir;
    writeFile(dir.file("other.html"), "<html><head><title>ran</title></head></html>");
    const QString other = QUrl::fromLocalFile(QString::fromStdString(dir.file("other.html"))).toString();
    BoxWebPage page;
    int loads = 0;
    // Counts finished loads, so the test knows the given HTML has loaded before it waits for a
    // refresh that must not happen.
    QObject::connect(&page, &QWebEnginePage::loadFinished, [&](bool) { ++loads; });
    page.showHtml("<html><head><title>Mine</title><meta http-equiv=\"refresh\" content=\"0;url=" + other
                      + "\"></head><body></body></html>",
                  QUrl::fromLocalFile(QString::fromStdString(dir.path()) + "/"));
    ASSERT_TRUE(waitUntil([&] { return loads > 0; }, 30000));
    // A pause of 1.5 s in which a zero-delay refresh would have replaced the title "Mine" with the
    // other file's "ran".
    waitUntil([] { return false; }, 1500);
    EXPECT_EQ(page.title(), "Mine");
}

namespace {

// The value of a script run in the page, once it is there.
QVariant evaluate(QWebEnginePage* page, const QString& script, quint32 world)
{
    // Runs the script in the given world and spins the event loop until the callback has stored
    // its value. If the callback never comes, the result stays an empty QVariant, whose list has
    // no entries.
    QVariant result;
    bool done = false;
    page->runJavaScript(script, world, [&](const QVariant& value) {
        result = value;
        done = true;
    });
    waitUntil([&] { return done; });
    return result;
}

// How wide a line of text is in the page's default font and in the browser's default
// (Times New Roman, 16 pixels), which the published page takes where it names none.
const char* kWidths = "[document.getElementById('a').offsetWidth, document.getElementById('b').offsetWidth]";
// Span "a" is in the page's default font and span "b" in Times New Roman at 16 px. Equal widths
// mean the default font is that one.
const char* kTwoLines = "<span id=\"a\">Wrap me here and there</span><br><span id=\"b\" "
                        "style=\"font-family:'Times New Roman';font-size:16px\">Wrap me here and there</span>";

} // namespace

TEST(HtmlEditor, TheEditorAndThePreviewUseTheFontsOfThePublishedPage)
{
    HtmlWindow w;
    const std::string source = std::string("<html><head></head><body>") + kTwoLines + "</body></html>";
    w.html(40, 50, 400, 120, source.c_str());
    w.click(60, 60);
    ASSERT_TRUE(w.host.htmlEditing());
    const QVariantList editor = evaluate(w.editor().view()->page(), kWidths, BoxWebPage::kScriptWorld).toList();
    ASSERT_EQ(editor.size(), 2);
    // A positive width shows the span was laid out, so the equality check below cannot pass with
    // both widths at zero.
    EXPECT_GT(editor[0].toInt(), 0);
    EXPECT_EQ(editor[0].toInt(), editor[1].toInt());

    PreviewWebPage preview;
    bool loaded = false;
    QObject::connect(&preview, &QWebEnginePage::loadFinished, [&](bool) { loaded = true; });
    preview.setHtml(QString("<html><body>") + kTwoLines + "</body></html>");
    ASSERT_TRUE(waitUntil([&] { return loaded; }));
    // The preview is measured in world 0, its main world, while the editor's page above is
    // measured in `BoxWebPage::kScriptWorld`.
    const QVariantList shown = evaluate(&preview, kWidths, 0).toList();
    ASSERT_EQ(shown.size(), 2);
    EXPECT_EQ(shown[0].toInt(), shown[1].toInt());
}
