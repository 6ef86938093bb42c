#pragma once
// The web page that shows the HTML of a box, for the in-place editor and for the renderer
// that draws boxes on the canvas. A document may come from anyone, so its HTML is only
// shown: the box's own scripts never run (the program's scripts run in a world of their
// own), nothing is fetched from the network, no plug-in starts, and the page never
// navigates away from the HTML it was given.
#include <QWebEnginePage>

namespace brevora {

class BoxWebPage : public QWebEnginePage {
    Q_OBJECT
public:
    explicit BoxWebPage(QObject* parent = nullptr);

    // Loads html as the page's content; base resolves relative addresses (a local folder).
    void showHtml(const QString& html, const QUrl& base);

    // The world the program's own scripts run in.
    static constexpr quint32 kScriptWorld = 1; // QWebEngineScript::ApplicationWorld

signals:
    // A message the program's scripts write to the console.
    void consoleMessage(const QString& message);

protected:
    bool acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame) override;
    void javaScriptConsoleMessage(JavaScriptConsoleMessageLevel level, const QString& message, int line,
                                  const QString& source) override;

private:
    bool expectLoad_ = false; // the next main-frame load is the HTML given to showHtml
};

} // namespace brevora
