#include "canvas/PreviewWebPage.h"

#include "canvas/LocalWebProfile.h"

#include <QDir>
#include <QFileInfo>
#include <QWebEngineProfile>
#include <QWebEngineSettings>
#include <QWebEngineUrlRequestInterceptor>

namespace brevora {

namespace {

// Every request of one preview page, frames and navigations included, goes through the
// page's rule.
class SiteFolderOnly : public QWebEngineUrlRequestInterceptor {
public:
    explicit SiteFolderOnly(PreviewWebPage* page) : QWebEngineUrlRequestInterceptor(page), page_(page) {}
    void interceptRequest(QWebEngineUrlRequestInfo& info) override
    {
        // Scripts read no file at all (fetch and XMLHttpRequest), as in a browser.
        const bool scriptRead = info.resourceType() == QWebEngineUrlRequestInfo::ResourceTypeXhr
            && info.requestUrl().isLocalFile();
        if (scriptRead || !page_->allows(info.requestUrl()))
            info.block(true);
    }

private:
    PreviewWebPage* page_;
};

// One profile for every preview page: nothing a page stores (cookies, local storage,
// cache) outlives the program.
QWebEngineProfile* previewProfile()
{
    static QWebEngineProfile* profile = [] {
        QWebEngineProfile* p = newLocalWebProfile();
        QWebEngineSettings* s = p->settings();
        // Off, the engine would refuse the page its own pictures too; the page's rule
        // keeps scripts from reading files instead.
        s->setAttribute(QWebEngineSettings::LocalContentCanAccessFileUrls, true);
        return p;
    }();
    return profile;
}

} // namespace

PreviewWebPage::PreviewWebPage(QObject* parent) : QWebEnginePage(previewProfile(), parent)
{
    setUrlRequestInterceptor(new SiteFolderOnly(this));
}

void PreviewWebPage::setSiteFolder(const QString& folder)
{
    const QString canonical = QFileInfo(folder).canonicalFilePath();
    siteFolder_ = canonical.isEmpty() || canonical == "/" ? QString() : canonical;
}

bool PreviewWebPage::allows(const QUrl& url) const
{
    const QString scheme = url.scheme().toLower();
    if (scheme == "data" || scheme == "blob" || scheme == "about")
        return true; // what the page makes itself
    if (scheme != "file" || siteFolder_.isEmpty())
        return false; // no network, and no files without a site folder
    // Links inside the site folder count as what they point to.
    const QString path = url.toLocalFile();
    QString resolved = QFileInfo(path).canonicalFilePath();
    if (resolved.isEmpty()) // not there: judged by its name
        resolved = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    return resolved == siteFolder_ || resolved.startsWith(siteFolder_ + '/');
}

bool PreviewWebPage::acceptNavigationRequest(const QUrl& url, NavigationType, bool)
{
    return allows(url);
}

} // namespace brevora
