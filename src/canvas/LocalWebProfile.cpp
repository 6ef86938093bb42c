#include "canvas/LocalWebProfile.h"

#include <QCoreApplication>
#include <QWebEngineProfile>
#include <QWebEngineSettings>

namespace brevora {

QWebEngineProfile* newLocalWebProfile()
{
    auto* p = new QWebEngineProfile(QCoreApplication::instance());
    p->setHttpCacheType(QWebEngineProfile::MemoryHttpCache);
    p->setPersistentCookiesPolicy(QWebEngineProfile::NoPersistentCookies);
    QWebEngineSettings* s = p->settings();
    s->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, false);
    s->setAttribute(QWebEngineSettings::PluginsEnabled, false);
    s->setAttribute(QWebEngineSettings::AllowRunningInsecureContent, false);
    s->setAttribute(QWebEngineSettings::HyperlinkAuditingEnabled, false);
    s->setAttribute(QWebEngineSettings::NavigateOnDropEnabled, false);
    // The fonts a browser uses where the page names none (those of the published page in
    // Chromium), so a box, its editor and the Preview tab wrap text as the page does.
    s->setFontFamily(QWebEngineSettings::StandardFont, "Times New Roman");
    s->setFontFamily(QWebEngineSettings::SerifFont, "Times New Roman");
    s->setFontFamily(QWebEngineSettings::SansSerifFont, "Arial");
    s->setFontFamily(QWebEngineSettings::FixedFont, "Monospace");
    s->setFontSize(QWebEngineSettings::DefaultFontSize, 16);
    s->setFontSize(QWebEngineSettings::DefaultFixedFontSize, 13);
    return p;
}

} // namespace brevora
