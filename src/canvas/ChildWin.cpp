// The document window's controls, zoom, layout, rulers and tabs.
#include "canvas/ChildWin.h"

#include "canvas/PageCanvas.h"
#include "canvas/Rulers.h"
#include "canvas/ViewMath.h"
#include "builder/BuildSettings.h"
#include "builder/PageFolders.h"
#include "builder/DrawSupport.h"
#include "builder/Drawers.h"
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
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

namespace brevora {

TMDIChild::TMDIChild(const PreferencesClass& p, QWidget* parent)
    : QWidget(parent), prefs(p), edits_(*this), htmlImages_(nullptr)
{
    // Closing does not delete the window; closeEvent emits closing(this) instead.
    setAttribute(Qt::WA_DeleteOnClose, false);
    setFocusPolicy(Qt::StrongFocus);
    // Controls are built before the callback and the connections that reach them. The first tool
    // object is made last, from tool_'s starting value.
    buildControls();
    htmlImages_.onRendered = [this](std::int32_t id) { htmlBoxRendered(id); };
    connect(&selection_, &Selection::changed, this, &TMDIChild::selectionChangedSignal);
    connect(&edits_, &EditSession::edited, this, &TMDIChild::documentEdited);
    toolHandler_ = makeCanvasTool(tool_, *this);
}

TMDIChild::~TMDIChild()
{
    // The callback is cleared before the renderer goes, so a finished render cannot call into a
    // window being torn down.
    htmlImages_.onRendered = nullptr;
    renderer_.reset();
}

void TMDIChild::buildControls()
{
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName("PageControl1");
    QFont tabFont("Arial");
    tabFont.setPointSize(9);
    PageControl1->tabBar()->setFont(tabFont);
    outer->addWidget(PageControl1);

    auto* design = new QWidget;
    auto* grid = new QGridLayout(design);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(0);

    midPanel = new QWidget;
    midPanel->setObjectName("midPanel");
    // A 2 by 2 grid: the white corner square, the top ruler, the left ruler, and the scroll box
    // that holds the canvas.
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

    ScrollBox1 = new QScrollArea;
    ScrollBox1->setObjectName("ScrollBox1");
    ScrollBox1->setFrameShape(QFrame::NoFrame);
    ScrollBox1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // The canvas keeps the size resizeCanvas gives it, and the scroll bars move over it.
    ScrollBox1->setWidgetResizable(false);
    ScrollBox1->setBackgroundRole(QPalette::Dark);
    PaintBox1 = new PageCanvas(this);
    PaintBox1->setObjectName("PaintBox1");
    PaintBox1->hide();
    ScrollBox1->setWidget(PaintBox1);
    // The viewport filter redraws the rulers on resizes and on presses outside the canvas.
    ScrollBox1->viewport()->installEventFilter(this);

    grid->addWidget(midPanel, 0, 0);
    grid->addWidget(xPanel, 0, 1);
    grid->addWidget(yPanel, 1, 0);
    grid->addWidget(ScrollBox1, 1, 1);
    // A new document shows no rulers.
    midPanel->hide();
    xPanel->hide();
    yPanel->hide();

    // Any scroll redraws both rulers so that their marks follow the view.
    connect(ScrollBox1->horizontalScrollBar(), &QScrollBar::valueChanged, this, [this] { drawRulers(); });
    connect(ScrollBox1->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { drawRulers(); });

    PageControl1->addTab(design, "Design");
    previewPage = new QWidget;
    auto* pl = new QVBoxLayout(previewPage);
    pl->setContentsMargins(0, 0, 0, 0);
    PageControl1->addTab(previewPage, "Preview");
    mSource = new QPlainTextEdit;
    mSource->setObjectName("mSource");
    mSource->setAccessibleName("Page Source");
    mSource->setReadOnly(true);
    mSource->setLineWrapMode(QPlainTextEdit::NoWrap);
    PageControl1->addTab(mSource, "Source (Read Only)");
    // Preview and Source stay disabled until setBuildHook gets a build function.
    setPreviewAvailable(false);
    connect(PageControl1, &QTabWidget::currentChanged, this, &TMDIChild::onTabChanged);
}

void TMDIChild::setPreviewAvailable(bool on)
{
    // Index 1 is Preview and index 2 is Source, in the order the tabs are added above.
    PageControl1->setTabEnabled(1, on);
    PageControl1->setTabEnabled(2, on);
}

void TMDIChild::setBuildHook(std::function<bool()> build)
{
    buildHook_ = std::move(build);
    setPreviewAvailable(bool(buildHook_));
}

int TMDIChild::currentTab() const { return PageControl1->currentIndex(); }

QString TMDIChild::builtPagePath() const
{
    // Empty without a page or a site folder. Otherwise it is the page's folder under the site
    // folder plus its file name.
    if (!currentPage || doc.settings.siteFolder.empty())
        return {};
    const std::string folder = pageFolderPath(withTrailingSlash(doc.settings.siteFolder), *currentPage);
    return QString::fromStdString(folder + currentPage->fileName);
}

bool TMDIChild::showBuiltPage()
{
    // A page that changed since its last build, or that was never built here, is built
    // first; a build that does not go through keeps the Design tab.
    const QString before = builtPagePath();
    // Needs currentPage; onTabChanged returns before calling this when there is none.
    if (currentPage->dirty || before.isEmpty() || !QFileInfo::exists(before)) {
        if (!buildHook_ || !buildHook_())
            return false;
    }
    const QString path = builtPagePath();
    QFile file(path);
    QByteArray bytes;
    // A file that cannot be opened leaves the source text empty, and the preview still loads the
    // path.
    if (file.open(QIODevice::ReadOnly))
        bytes = file.readAll();
    mSource->setPlainText(fromStored(bytes.toStdString()));
    ensureHTMLPreview()->load(QUrl::fromLocalFile(path));
    return true;
}

QWebEngineView* TMDIChild::ensureHTMLPreview()
{
    // The web view is made on the first preview only and kept afterwards.
    if (!HTMLPreview) {
        HTMLPreview = new QWebEngineView(previewPage);
        HTMLPreview->setObjectName("HTMLPreview");
        previewPage->layout()->addWidget(HTMLPreview);
    }
    return HTMLPreview;
}

void TMDIChild::onTabChanged(int index)
{
    auto back = [this] {
        // Signals are blocked so that switching back does not run this handler again.
        PageControl1->blockSignals(true);
        PageControl1->setCurrentIndex(lastTab_);
        PageControl1->blockSignals(false);
    };
    if (index != 0 && !currentPage) {
        messenger().message("Brevora", "SelectedPage=NULL @ PageControl1 Change Event", MessageIcon::Error);
        back();
        return;
    }
    // Leaving Design builds and shows the page, and a failed build switches back. A move between
    // Preview and Source only records the tab.
    if (index != 0 && lastTab_ == 0) {
        if (!showBuiltPage()) {
            back();
            return;
        }
        lastTab_ = index;
        emit designShown(false);
        return;
    }
    // A return to Design from either other tab emits designShown(true).
    if (index == 0 && lastTab_ != 0) {
        lastTab_ = index;
        emit designShown(true);
        return;
    }
    lastTab_ = index;
}

// Without a messenger, messages go to silentMessenger().
Messenger& TMDIChild::messenger() { return messenger_ ? *messenger_ : silentMessenger(); }

void TMDIChild::setHTMLRenderer(std::unique_ptr<HTMLRenderer> renderer)
{
    // The image cache is rebuilt around the new renderer, so its callback must be set again. The
    // raw pointer is read before the unique_ptr moves into renderer_.
    htmlImages_ = HTMLBoxImages(renderer.get());
    htmlImages_.onRendered = [this](std::int32_t id) { htmlBoxRendered(id); };
    renderer_ = std::move(renderer);
}

void TMDIChild::setSwapFile(const QString& path)
{
    swapFile = path;
    // An empty path drops the claim; any other path replaces the old claim with a new one.
    swapClaim_ = path.isEmpty() ? nullptr : std::make_unique<SwapFileClaim>(path.toStdString());
    storePictures_.setStore(path.toStdString());
    pictures_ = &storePictures_;
}

void TMDIChild::htmlBoxRendered(std::int32_t id)
{
    if (!currentPage)
        return;
    // Every box with the rendered id is queued. drawPass runs if anything at all is dirty,
    // including earlier dirt.
    for (PageObjectBase* o : currentPage->objects)
        if (o->objID == id)
            addDirty(objectRect(*o));
    if (!dirtyRect.isEmpty())
        drawPass();
}

void TMDIChild::setModified(bool m)
{
    doc.modified = m;
    // doc.modified is always written, but modifiedChanged fires only when the value differs from
    // the last one announced.
    if (announcedModified_ == m)
        return;
    announcedModified_ = m;
    emit modifiedChanged(m);
}

// --- zoom and layout ------------------------------------------------------------------

void TMDIChild::setZoom(double z)
{
    // A zoom outside zoomAllowed is ignored without any signal.
    if (!zoomAllowed(z))
        return;
    zoom = z;
    resizeCanvas();
    emit zoomTextChanged(zoomPercentText(zoom));
    layoutWindow();
    drawRulers();
}

void TMDIChild::fitInWindow()
{
    setZoom(fitZoom(ScrollBox1->maximumViewportSize(), pageBitmap.size()));
}

void TMDIChild::zoomFromBox(const QString& text) { setZoom(zoomFromText(text)); }

void TMDIChild::resizeCanvas()
{
    // Only a real size change resizes the canvas, but it is repainted in every case.
    const QSize s = canvasSize(pageBitmap.size(), zoom);
    if (PaintBox1->size() != s)
        PaintBox1->resize(s);
    PaintBox1->update();
}

void TMDIChild::layoutWindow()
{
    // The grid keeps the rulers against the scroll box; only the canvas needs sizing.
    resizeCanvas();
}

void TMDIChild::closeEvent(QCloseEvent* e)
{
    // Pending edits are committed before canClose is asked, so it sees them. A refused close keeps
    // the window open.
    edits_.commitPending();
    if (canClose && !canClose()) {
        e->ignore();
        return;
    }
    e->accept();
    emit closing(this);
}

void TMDIChild::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    layoutWindow();
}

// Uses isHidden, so the answer holds even while the window itself is not on screen.
bool TMDIChild::rulersVisible() const { return !xPanel->isHidden(); }

void TMDIChild::setRulersVisible(bool on)
{
    xPanel->setVisible(on);
    yPanel->setVisible(on);
    midPanel->setVisible(on);
    drawRulers();
}

void TMDIChild::toggleRulers() { setRulersVisible(!rulersVisible()); }

void TMDIChild::drawRulers()
{
    // Skipped while the rulers are hidden or the zoom is not positive.
    if (!rulersVisible() || zoom <= 0)
        return;
    const QSize view = ScrollBox1->viewport()->size();
    const int sx = ScrollBox1->horizontalScrollBar()->value();
    const int sy = ScrollBox1->verticalScrollBar()->value();
    // Each ruler image spans the viewport's length and is shifted by the scroll value and the page
    // margin.
    xRulerOut->setImage(drawRuler(view.width(), kRulerDepth, zoom, marginX, sx, false));
    yRulerOut->setImage(drawRuler(view.height(), kRulerDepth, zoom, marginY, sy, true));
}

void TMDIChild::toggleGuides()
{
    showGuides = !showGuides;
    redrawAll();
}

bool TMDIChild::eventFilter(QObject* watched, QEvent* e)
{
    if (watched == ScrollBox1->viewport()) {
        // Resizes during a pan are skipped; the rulers are redrawn after the pan.
        if (e->type() == QEvent::Resize && !panning_)
            drawRulers();
        else if (e->type() == QEvent::MouseButtonPress)
            drawRulers(); // a press outside the canvas
    }
    return QWidget::eventFilter(watched, e);
}

void TMDIChild::invalidatePageArea(const QRect& r)
{
    if (r.isEmpty())
        return;
    // Page to canvas, with exclusive right and bottom edges, grown by 4 pixels on every side
    // before the repaint.
    const QRect c(QPoint(pageToCanvas(r.left(), zoom), pageToCanvas(r.top(), zoom)),
                  QPoint(pageToCanvas(r.right() + 1, zoom), pageToCanvas(r.bottom() + 1, zoom)));
    PaintBox1->update(c.adjusted(-4, -4, 4, 4));
}

} // namespace brevora
