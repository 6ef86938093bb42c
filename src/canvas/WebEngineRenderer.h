#pragma once
// Renders HTML text boxes with Qt WebEngine: one hidden view loads each box's source in
// turn at the box's size and is grabbed into a picture. Requests queue; each ends after
// the page has loaded or after a time limit, so no box waits forever.
#include "builder/drawing/HtmlBoxImages.h"

#include <QObject>
#include <QString>
#include <QUrl>
#include <deque>
#include <functional>

class QWebEngineView;
class QTimer;

namespace brevora {

class BoxWebPage;

class WebEngineRenderer : public QObject, public HTMLRenderer {
    Q_OBJECT
public:
    explicit WebEngineRenderer(QObject* parent = nullptr);
    ~WebEngineRenderer() override;

    void render(const HTMLRenderRequest& request,
                std::function<void(const HTMLRenderResult&)> done) override;

    // Relative picture paths in the HTML are read from this folder.
    void setBaseUrl(const QUrl& url) { baseUrl_ = url; }

    // Milliseconds a box may take to load before it is drawn without its content.
    static constexpr int kTimeLimitMs = 5000;

private:
    struct Job {
        HTMLRenderRequest request;
        std::function<void(const HTMLRenderResult&)> done;
    };
    void startNext();
    void loaded(bool ok);
    void finish(QImage image, std::vector<std::string> pictures);

    std::deque<Job> queue_;
    bool busy_ = false;
    QWebEngineView* view_ = nullptr;
    BoxWebPage* page_ = nullptr;
    QTimer* limit_ = nullptr;
    QUrl baseUrl_;
    unsigned generation_ = 0;
};

} // namespace brevora
