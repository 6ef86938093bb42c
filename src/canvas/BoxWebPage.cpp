#include "canvas/BoxWebPage.h"

#include "canvas/LocalWebProfile.h"

#include <QWebEngineProfile>
#include <QWebEngineScript>
#include <QWebEngineSettings>
#include <QWebEngineUrlRequestInterceptor>

namespace brevora {

namespace {

static_assert(BoxWebPage::kScriptWorld == QWebEngineScript::ApplicationWorld);

// Only local content: files, the page's own HTML and what it makes itself.
class LocalOnly : public QWebEngineUrlRequestInterceptor {
public:
    using QWebEngineUrlRequestInterceptor::QWebEngineUrlRequestInterceptor;
    void interceptRequest(QWebEngineUrlRequestInfo& info) override
    {
        const QString scheme = info.requestUrl().scheme().toLower();
        const bool local = scheme == "file" || scheme == "data" || scheme == "blob" || scheme == "about"
                           || scheme == "qrc";
        if (!local)
            info.block(true);
    }
};

// One profile for every box page: kept in memory, never on disk, with the settings that
// keep a box's HTML from acting.
QWebEngineProfile* boxProfile()
{
    static QWebEngineProfile* profile = [] {
        QWebEngineProfile* p = newLocalWebProfile();
        p->setUrlRequestInterceptor(new LocalOnly(p));
        QWebEngineSettings* s = p->settings();
        s->setAttribute(QWebEngineSettings::JavascriptEnabled, false);
        s->setAttribute(QWebEngineSettings::JavascriptCanOpenWindows, false);
        s->setAttribute(QWebEngineSettings::JavascriptCanAccessClipboard, false);
        s->setAttribute(QWebEngineSettings::PdfViewerEnabled, false);
        s->setAttribute(QWebEngineSettings::AutoLoadIconsForPage, false);
        s->setAttribute(QWebEngineSettings::ErrorPageEnabled, false);
        s->setAttribute(QWebEngineSettings::ShowScrollBars, false);
        s->setAttribute(QWebEngineSettings::WebGLEnabled, false);
        s->setAttribute(QWebEngineSettings::FocusOnNavigationEnabled, false);
        return p;
    }();
    return profile;
}

} // namespace

BoxWebPage::BoxWebPage(QObject* parent) : QWebEnginePage(boxProfile(), parent) {}

void BoxWebPage::showHtml(const QString& html, const QUrl& base)
{
    expectLoad_ = true;
    setHtml(html, base);
}

bool BoxWebPage::acceptNavigationRequest(const QUrl& url, NavigationType, bool isMainFrame)
{
    // The page shows the HTML it was given and goes nowhere else; frames inside it load
    // local content only (the profile refuses the rest).
    if (!isMainFrame)
        return true;
    const bool ours = expectLoad_ && url.scheme() == "data";
    expectLoad_ = false;
    return ours;
}

void BoxWebPage::javaScriptConsoleMessage(JavaScriptConsoleMessageLevel, const QString& message, int,
                                          const QString&)
{
    emit consoleMessage(message);
}

} // namespace brevora
