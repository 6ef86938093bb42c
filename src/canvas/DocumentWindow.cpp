// The document window's controls, zoom, layout, rulers and tabs.
#include "canvas/DocumentWindow.h"

#include "canvas/CanvasAccessibility.h"
#include "canvas/PageCanvas.h"
#include "canvas/PreviewWebPage.h"
#include "canvas/Rulers.h"
#include "canvas/ViewMath.h"
#include "builder/files/BuildSettings.h"
#include "builder/files/PageFolders.h"
#include "builder/drawing/DrawSupport.h"
#include "builder/drawing/Drawers.h"
#include "model/Messenger.h"
#include "storage/DocumentFiles.h"

#include <QCloseEvent>
#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QUrl>
#include <QWebEngineView>
#include <QGridLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QShortcut>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

namespace brevora {

DocumentWindow::DocumentWindow(const Preferences& p, QWidget* parent)
    : QWidget(parent), prefs(p), edits_(*this), htmlImages_(nullptr)
{
    // Closing only hides the window; closing and deleting are left to whoever handles the closing
    // signal.
    setAttribute(Qt::WA_DeleteOnClose, false);
    setFocusPolicy(Qt::StrongFocus);
    buildControls();
    // The keyboard focus of the window is the canvas's.
    setFocusProxy(canvas);
    // The callback is installed here as well as in setHTMLRenderer, because replacing htmlImages_
    // there drops the one set here.
    htmlImages_.onRendered = [this](std::int32_t id) { htmlBoxRendered(id); };
    connect(&selection_, &Selection::changed, this, &DocumentWindow::selectionChangedSignal);
    connect(&edits_, &EditSession::edited, this, &DocumentWindow::documentEdited);
    // The focused canvas outlines the selected box.
    auto outlineMoved = [this] {
        if (canvas->hasFocus())
            canvas->update();
    };
    connect(&selection_, &Selection::changed, this, outlineMoved);
    connect(&edits_, &EditSession::edited, this, outlineMoved);
    // The handler is made for the tool set at construction (Move by default).
    toolHandler_ = makeCanvasTool(tool_, *this);
    new CanvasAccessibility(*this);
    // Escape is a shortcut on the canvas and its children, so it still reaches escape() while an
    // in-place editor child has focus.
    auto* escapeKey = new QShortcut(QKeySequence(Qt::Key_Escape), canvas, nullptr, nullptr, Qt::WidgetWithChildrenShortcut);
    escapeKey->setObjectName("canvasEscape");
    connect(escapeKey, &QShortcut::activated, this, [this] { escape(); });
}

DocumentWindow::~DocumentWindow()
{
    // The callback is cleared before the renderer goes, so a render finishing during teardown
    // cannot reach this half-destroyed window.
    htmlImages_.onRendered = nullptr;
    renderer_.reset();
}

void DocumentWindow::buildControls()
{
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    tabs = new QTabWidget(this);
    tabs->setObjectName("PageControl1");
    QFont tabFont("Arial");
    tabFont.setPointSize(9);
    tabs->tabBar()->setFont(tabFont);
    outer->addWidget(tabs);

    auto* design = new QWidget;
    auto* grid = new QGridLayout(design);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(0);

    midPanel = new QWidget;
    midPanel->setObjectName("midPanel");
    midPanel->setFixedSize(kRulerDepth, kRulerDepth);
    midPanel->setAutoFillBackground(true);
    QPalette white = midPanel->palette();
    white.setColor(QPalette::Window, Qt::white);
    midPanel->setPalette(white);

    xPanel = new QWidget;
    xPanel->setObjectName("xPanel");
    xPanel->setFixedHeight(kRulerDepth);
    xRulerOut = new RulerWidget(this, false);
    xRulerOut->setObjectName("xRulerOut");
    auto* xl = new QVBoxLayout(xPanel);
    xl->setContentsMargins(0, 0, 0, 0);
    xl->addWidget(xRulerOut);

    yPanel = new QWidget;
    yPanel->setObjectName("yPanel");
    yPanel->setFixedWidth(kRulerDepth);
    yRulerOut = new RulerWidget(this, true);
    yRulerOut->setObjectName("yRulerOut");
    auto* yl = new QVBoxLayout(yPanel);
    yl->setContentsMargins(0, 0, 0, 0);
    yl->addWidget(yRulerOut);

    scrollArea = new QScrollArea;
    scrollArea->setObjectName("ScrollBox1");
    scrollArea->setFrameShape(QFrame::NoFrame);
    scrollArea->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // The canvas is not stretched to the viewport; resizeCanvas gives it the zoomed page size, and
    // the scroll area scrolls over that.
    scrollArea->setWidgetResizable(false);
    scrollArea->setBackgroundRole(QPalette::Dark);
    canvas = new PageCanvas(this);
    canvas->setObjectName("PaintBox1");
    canvas->hide();
    scrollArea->setWidget(canvas);
    // Resizes of and presses on the viewport reach eventFilter, which redraws the rulers.
    scrollArea->viewport()->installEventFilter(this);

    grid->addWidget(midPanel, 0, 0);
    grid->addWidget(xPanel, 0, 1);
    grid->addWidget(yPanel, 1, 0);
    grid->addWidget(scrollArea, 1, 1);
    // A new document shows no rulers.
    midPanel->hide();
    xPanel->hide();
    yPanel->hide();

    // The focus frame runs round what is in view, so a scroll repaints the canvas.
    auto scrolled = [this] {
        drawRulers();
        if (canvas->hasFocus())
            canvas->update();
    };
    // Each scroll moves the ruler offsets, which drawRulers reads from the scroll bar values.
    connect(scrollArea->horizontalScrollBar(), &QScrollBar::valueChanged, this, scrolled);
    connect(scrollArea->verticalScrollBar(), &QScrollBar::valueChanged, this, scrolled);

    tabs->addTab(design, "Design");
    previewPage = new QWidget;
    auto* pl = new QVBoxLayout(previewPage);
    pl->setContentsMargins(0, 0, 0, 0);
    tabs->addTab(previewPage, "Preview");
    mSource = new QPlainTextEdit;
    mSource->setObjectName("mSource");
    mSource->setAccessibleName("Page Source");
    mSource->setReadOnly(true);
    mSource->setLineWrapMode(QPlainTextEdit::NoWrap);
    tabs->addTab(mSource, "Source (Read Only)");
    // Preview and Source stay disabled until a build hook is set.
    setPreviewAvailable(false);
    connect(tabs, &QTabWidget::currentChanged, this, &DocumentWindow::onTabChanged);
}

void DocumentWindow::setPreviewAvailable(bool on)
{
    // Tabs 1 and 2 are Preview and Source, in the order buildControls adds them.
    tabs->setTabEnabled(1, on);
    tabs->setTabEnabled(2, on);
}

void DocumentWindow::setBuildHook(std::function<bool()> build)
{
    buildHook_ = std::move(build);
    setPreviewAvailable(bool(buildHook_));
}

int DocumentWindow::currentTab() const { return tabs->currentIndex(); }

QString DocumentWindow::builtPagePath() const
{
    if (!currentPage || doc.settings.siteFolder.empty())
        return {};
    const std::string folder = pageFolderPath(withTrailingSlash(doc.settings.siteFolder), *currentPage);
    return QString::fromStdString(folder + currentPage->fileName);
}

bool DocumentWindow::showBuiltPage()
{
    // A page that changed since its last build, or that was never built here, is built
    // first; a build that does not go through keeps the Design tab.
    const QString before = builtPagePath();
    // Also rebuilds when the site folder is empty, since builtPagePath is then empty; the path is
    // read again after the build.
    if (currentPage->dirty || before.isEmpty() || !QFileInfo::exists(before)) {
        if (!buildHook_ || !buildHook_())
            return false;
    }
    const QString path = builtPagePath();
    QFile file(path);
    QByteArray bytes;
    // If the built file cannot be opened, the bytes stay empty and the Source tab shows nothing,
    // while the preview still loads the path.
    if (file.open(QIODevice::ReadOnly))
        bytes = file.readAll();
    mSource->setPlainText(fromStored(bytes.toStdString()));
    ensureHTMLPreview()->load(QUrl::fromLocalFile(path));
    return true;
}

QWebEngineView* DocumentWindow::ensureHTMLPreview()
{
    if (!HTMLPreview) {
        HTMLPreview = new QWebEngineView(previewPage);
        HTMLPreview->setPage(new PreviewWebPage(HTMLPreview));
        HTMLPreview->setObjectName("HTMLPreview");
        previewPage->layout()->addWidget(HTMLPreview);
    }
    // The site folder may have been chosen or moved since the last page was shown.
    static_cast<PreviewWebPage*>(HTMLPreview->page())
        ->setSiteFolder(QString::fromStdString(doc.settings.siteFolder));
    return HTMLPreview;
}

void DocumentWindow::onTabChanged(int index)
{
    // Signals are blocked so that restoring the previous tab does not run onTabChanged again.
    auto back = [this] {
        tabs->blockSignals(true);
        tabs->setCurrentIndex(lastTab_);
        tabs->blockSignals(false);
    };
    // Preview and Source need a current page; without one, the window reports an error and stays
    // on the previous tab.
    if (index != 0 && !currentPage) {
        messenger().message("Brevora", "SelectedPage=NULL @ PageControl1 Change Event", MessageIcon::Error);
        back();
        return;
    }
    // Only leaving Design builds and loads the page; moving between Preview and Source just
    // records the tab.
    if (index != 0 && lastTab_ == 0) {
        if (!showBuiltPage()) {
            back();
            return;
        }
        lastTab_ = index;
        emit designShown(false);
        return;
    }
    if (index == 0 && lastTab_ != 0) {
        lastTab_ = index;
        emit designShown(true);
        return;
    }
    lastTab_ = index;
}

Messenger& DocumentWindow::messenger() { return messenger_ ? *messenger_ : silentMessenger(); }

void DocumentWindow::setHTMLRenderer(std::unique_ptr<HTMLRenderer> renderer)
{
    // The new image list points at the new renderer before renderer_ takes it over, so the old
    // renderer is destroyed only after nothing refers to it.
    htmlImages_ = HtmlBoxImages(renderer.get());
    htmlImages_.onRendered = [this](std::int32_t id) { htmlBoxRendered(id); };
    renderer_ = std::move(renderer);
}

void DocumentWindow::setSwapFile(const QString& path)
{
    swapFile = path;
    // Assigning the unique_ptr releases any previous claim; an empty path leaves no claim.
    swapClaim_ = path.isEmpty() ? nullptr : std::make_unique<SwapFileClaim>(path.toStdString());
    storePictures_.setStore(path.toStdString());
    // The store replaces any picture source set through setPictureSource.
    pictures_ = &storePictures_;
}

void DocumentWindow::htmlBoxRendered(std::int32_t id)
{
    if (!currentPage)
        return;
    for (PageObjectBase* o : currentPage->objects)
        if (o->objID == id)
            addDirty(objectRect(*o));
    // The pass also covers areas made dirty earlier, and is skipped when no object of the current
    // page matched and nothing else was dirty.
    if (!dirtyRect.isEmpty())
        drawPass();
}

void DocumentWindow::setModified(bool m)
{
    doc.modified = m;
    // doc.modified is always written, but the signal goes out only when the announced state
    // differs.
    if (announcedModified_ == m)
        return;
    announcedModified_ = m;
    emit modifiedChanged(m);
}

// --- zoom and layout ------------------------------------------------------------------

void DocumentWindow::setZoom(double z)
{
    // A zoom that zoomAllowed rejects leaves the zoom, the canvas, the zoom text and the rulers as
    // they were.
    if (!zoomAllowed(z))
        return;
    zoom = z;
    // The canvas is resized before the rulers are drawn, since drawRulers reads the scroll bars,
    // which follow the canvas size.
    resizeCanvas();
    emit zoomTextChanged(zoomPercentText(zoom));
    layoutWindow();
    drawRulers();
}

void DocumentWindow::fitInWindow()
{
    // Fits against the largest viewport the scroll area can have, not the viewport it has at this
    // moment.
    setZoom(fitZoom(scrollArea->maximumViewportSize(), pageBitmap.size()));
}

void DocumentWindow::zoomFromBox(const QString& text) { setZoom(zoomFromText(text)); }

void DocumentWindow::resizeCanvas()
{
    const QSize s = canvasSize(pageBitmap.size(), zoom);
    if (canvas->size() != s)
        canvas->resize(s);
    canvas->update();
}

void DocumentWindow::layoutWindow()
{
    // The grid keeps the rulers against the scroll box; only the canvas needs sizing.
    resizeCanvas();
}

void DocumentWindow::closeEvent(QCloseEvent* e)
{
    // A pending edit is committed first, so canClose sees the document's final modified state.
    edits_.commitPending();
    if (canClose && !canClose()) {
        e->ignore();
        return;
    }
    e->accept();
    emit closing(this);
}

void DocumentWindow::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    layoutWindow();
}

// isHidden rather than isVisible, so the answer holds even while the window itself is not shown.
bool DocumentWindow::rulersVisible() const { return !xPanel->isHidden(); }

void DocumentWindow::setRulersVisible(bool on)
{
    xPanel->setVisible(on);
    yPanel->setVisible(on);
    midPanel->setVisible(on);
    drawRulers();
}

void DocumentWindow::toggleRulers() { setRulersVisible(!rulersVisible()); }

void DocumentWindow::drawRulers()
{
    // Hidden rulers and a zoom of zero or below are not drawn.
    if (!rulersVisible() || zoom <= 0)
        return;
    const QSize view = scrollArea->viewport()->size();
    const int sx = scrollArea->horizontalScrollBar()->value();
    const int sy = scrollArea->verticalScrollBar()->value();
    xRulerOut->setImage(drawRuler(view.width(), kRulerDepth, zoom, marginX, sx, false));
    yRulerOut->setImage(drawRuler(view.height(), kRulerDepth, zoom, marginY, sy, true));
}

void DocumentWindow::toggleGuides()
{
    showGuides = !showGuides;
    redrawAll();
}

bool DocumentWindow::eventFilter(QObject* watched, QEvent* e)
{
    if (watched == scrollArea->viewport()) {
        // Viewport resizes while panning do not redraw the rulers.
        if (e->type() == QEvent::Resize && !panning_)
            drawRulers();
        else if (e->type() == QEvent::MouseButtonPress)
            drawRulers(); // a press outside the canvas
    }
    return QWidget::eventFilter(watched, e);
}

void DocumentWindow::invalidatePageArea(const QRect& r)
{
    if (r.isEmpty())
        return;
    // QRect's right() and bottom() are inclusive: a rect at x 10 with width 10 has right() 19, so
    // r.right() + 1 = 20 gives the exclusive edge before scaling.
    const QRect c(QPoint(pageToCanvas(r.left(), zoom), pageToCanvas(r.top(), zoom)),
                  QPoint(pageToCanvas(r.right() + 1, zoom), pageToCanvas(r.bottom() + 1, zoom)));
    // The area is widened by 4 canvas pixels on each side before it is repainted.
    canvas->update(c.adjusted(-4, -4, 4, 4));
}

} // namespace brevora
