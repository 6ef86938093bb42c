#pragma once
// The page of the Preview tab: a built page shown as a browser shows a page opened from
// the disk, its scripts running, but kept inside the site folder. It loads the site
// folder's own files (pictures, style sheet, media, frames); its scripts read no file:
// URL at all (fetch, XMLHttpRequest), nothing outside the site folder loads or is
// navigated to, nothing is fetched from the network and no plug-in starts. A document
// may come from anyone, and so may the scripts of its HTML boxes.
#include <QString>
#include <QUrl>
#include <QWebEnginePage>

namespace brevora {

class PreviewWebPage : public QWebEnginePage {
    Q_OBJECT
public:
    explicit PreviewWebPage(QObject* parent = nullptr);

    // The folder whose files the page may load; set before each page is shown.
    void setSiteFolder(const QString& folder);
    // True when the page may load or go to url.
    bool allows(const QUrl& url) const;

protected:
    bool acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame) override;

private:
    QString siteFolder_; // canonical, without a trailing "/"
};

} // namespace brevora
