/*
 * Renders queued HTML box requests one at a time in a single hidden web view. Each caller gets a
 * picture of the page and the src of every image in it. render appends a job and starts it when
 * idle; startNext sizes and colours the view, arms the time limit and loads the document. loaded
 * waits briefly, grabs the view and asks the page for its image sources; finish pops the job,
 * calls its callback and starts the next one. A generation counter, raised at each start and
 * finish, makes late callbacks from an earlier job do nothing.
 */
#include "canvas/WebEngineRenderer.h"

#include "builder/drawing/DrawSupport.h"
#include "builder/notation/HtmlBoxMarkup.h"
#include "canvas/BoxWebPage.h"

#include <QTimer>
#include <QVariant>
#include <QWebEnginePage>
#include <QWebEngineView>

namespace brevora {

namespace {
// After "load finished" the engine still needs a moment to paint its first frame.
constexpr int kPaintSettleMs = 60;
} // namespace

WebEngineRenderer::WebEngineRenderer(QObject* parent) : QObject(parent)
{
    limit_ = new QTimer(this);
    limit_->setSingleShot(true);
    // When the time limit runs out, the current job finishes with a null image and an empty
    // picture list.
    connect(limit_, &QTimer::timeout, this, [this] { finish(QImage(), {}); });
}

WebEngineRenderer::~WebEngineRenderer()
{
    // Jobs still waiting are dropped without their callbacks being called.
    queue_.clear();
    delete view_;
}

void WebEngineRenderer::render(const HTMLRenderRequest& request,
                               std::function<void(const HTMLRenderResult&)> done)
{
    queue_.push_back({request, std::move(done)});
    // While a job runs, the new one only waits; finish starts it in turn.
    if (!busy_)
        startNext();
}

void WebEngineRenderer::startNext()
{
    if (queue_.empty()) {
        busy_ = false;
        return;
    }
    busy_ = true;
    // A new generation for this job, so results still pending from an earlier, timed-out job are
    // ignored.
    ++generation_;
    if (!view_) {
        // The engine only paints a view that is shown; this one is shown far outside
        // every screen, never takes focus and lets the pointer through.
        view_ = new QWebEngineView;
        view_->setWindowFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus
                              | Qt::WindowTransparentForInput);
        view_->setAttribute(Qt::WA_DontShowOnScreen);
        view_->setAttribute(Qt::WA_ShowWithoutActivating);
        view_->move(-32000, -32000);
        // Boxes are drawn as the editor shows them: their scripts never run and nothing
        // remote is fetched.
        page_ = new BoxWebPage(view_);
        view_->setPage(page_);
        view_->show();
        // Connected once, with the view; every later job reuses the same view and page.
        connect(view_, &QWebEngineView::loadFinished, this, &WebEngineRenderer::loaded);
    }
    const HTMLRenderRequest& r = queue_.front().request;
    // A zero or negative requested size still gives the view at least 1 by 1.
    view_->resize(std::max(1, r.width), std::max(1, r.height));
    view_->move(-32000, -32000);
    // A request with no colour gets a white background.
    page_->setBackgroundColor(r.background == kNoColour ? QColor(Qt::white) : toQColor(r.background));
    // The limit starts before loading, so a page that never finishes loading still ends its job.
    limit_->start(kTimeLimitMs);
    page_->showHtml(fromStored(publishedHtmlDocument(r.html)), baseUrl_);
}

void WebEngineRenderer::loaded(bool)
{
    // A load that finishes while no job runs, such as after a timeout emptied the queue, is
    // ignored.
    if (!busy_)
        return;
    // The generation at load time is captured so both delayed steps can tell whether their job is
    // still the current one.
    const unsigned gen = generation_;
    QTimer::singleShot(kPaintSettleMs, this, [this, gen] {
        if (gen != generation_ || !busy_ || !view_)
            return;
        // The grab is taken before the script call and carried into its callback with the image
        // sources.
        QImage image = view_->grab().toImage().convertToFormat(QImage::Format_RGB32);
        // The script lists each image's src attribute, or an empty string for an image without
        // one.
        page_->runJavaScript(
            "Array.from(document.images).map(function(i){return i.getAttribute('src')||'';})",
            BoxWebPage::kScriptWorld, [this, gen, image](const QVariant& v) {
                if (gen != generation_ || !busy_)
                    return;
                std::vector<std::string> pictures;
                for (const QVariant& s : v.toList())
                    pictures.push_back(s.toString().toStdString());
                finish(image, std::move(pictures));
            });
    });
}

void WebEngineRenderer::finish(QImage image, std::vector<std::string> pictures)
{
    // The limit is stopped for the job that ends here; startNext arms it again for the next one.
    limit_->stop();
    // With no job left, such as when the limit fires after the queue has drained, only the busy
    // flag is reset.
    if (queue_.empty()) {
        busy_ = false;
        return;
    }
    Job job = std::move(queue_.front());
    queue_.pop_front();
    // Raised before the callback, so any grab or script result still on its way for this job is
    // dropped.
    ++generation_;
    // A grab whose size differs from the request is cut to the requested area from the top-left
    // corner; a null image from a timeout stays null.
    if (!image.isNull() && image.size() != QSize(job.request.width, job.request.height))
        image = image.copy(0, 0, job.request.width, job.request.height);
    // A job without a callback is just consumed.
    if (job.done)
        job.done({image, std::move(pictures)});
    // The next job starts last, so a callback that queues more work only appends it, since busy_
    // is still set while the callback runs.
    startNext();
}

} // namespace brevora
