// HTML boxes: the body of their HTML, with the local files they show copied next to
// the page and referred to there, and their links to pages of the document made the
// pages' URLs.
#include "builder/emitters/Emitters.h"
#include "builder/files/CopiedFileRule.h"
#include "builder/files/HtmlBoxFiles.h"
#include "builder/notation/HtmlBoxMarkup.h"
#include "builder/files/SiteFiles.h"
#include "model/PageObjects.h"

#include <QRegularExpression>

namespace brevora {

namespace {

// href="#RefID12" (as the hyperlink dialog writes a link to a page) becomes the URL of
// page 12 seen from the page being written.
std::string resolvePageLinks(const BuildState& state, const std::string& content)
{
    static const QRegularExpression pageLink(R"re(href="(#RefID-?\d+)")re");
    const QString text = QString::fromStdString(content);
    QString out;
    qsizetype from = 0;
    for (auto it = pageLink.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        out += text.mid(from, m.capturedStart(1) - from);
        out += QString::fromStdString(state.link(m.captured(1).toStdString()));
        from = m.capturedEnd(1);
    }
    if (from == 0)
        return content;
    return (out + text.mid(from)).toStdString();
}

} // namespace

std::string htmlBoxContent(BuildState& state, PageObjectBase& box)
{
    auto& htmlBox = *as<HtmlTextBox>(&box);
    std::string content = resolvePageLinks(state, htmlBodyContent(htmlBox.html));
    const std::string folder = state.resourceFolder();
    for (const std::string& entry : htmlBox.workList) {
        const std::optional<HtmlBoxFile> file = resolveHtmlBoxFile(entry);
        if (!file)
            continue;
        if (copyRefusal(file->localPath, CopiedFileKind::Picture)) {
            // Left out of the site; the page does not name the local file either.
            replaceFileMention(content, *file, std::string());
            continue;
        }
        replaceFileMention(content, *file, state.resourceUrlPrefix() + file->urlName);
        copyFileInto(file->localPath, folder, file->fileName);
    }
    return content;
}

} // namespace brevora
