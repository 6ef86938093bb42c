#include "builder/files/HtmlBoxFiles.h"

#include "builder/notation/GeneratedNames.h"
#include "builder/notation/IgnoringCase.h"
#include "builder/files/SiteFiles.h"

#include <QByteArray>
#include <QUrl>

namespace brevora {

std::optional<HtmlBoxFile> resolveHtmlBoxFile(std::string_view entry)
{
    std::string path(entry);
    const std::size_t scheme = findIgnoringCase(path, "file://");
    if (scheme != std::string::npos)
        path.erase(scheme, 7);
    if (path.empty() || path.front() != '/')
        return std::nullopt;
    HtmlBoxFile file;
    file.encodedPath = path;
    file.localPath = QByteArray::fromPercentEncoding(QByteArray::fromStdString(path)).toStdString();
    // The name the site record lists; the page names the same file in URL form.
    file.fileName = htmlFileEntryName(std::string(entry));
    if (!isPlainFileName(file.fileName))
        return std::nullopt;
    file.urlName = QByteArray::fromStdString(file.fileName).toPercentEncoding().toStdString();
    return file;
}

bool replaceFileMention(std::string& content, const HtmlBoxFile& file, const std::string& replacement)
{
    std::size_t at = content.find(file.localPath);
    std::size_t length = file.localPath.size();
    if (at == std::string::npos) {
        at = content.find(file.encodedPath);
        length = file.encodedPath.size();
    }
    if (at == std::string::npos)
        return false;
    // The scheme in front of the path goes too, or the page would name a file URL.
    for (std::string_view scheme : {std::string_view("file://"), std::string_view("file:")}) {
        if (at >= scheme.size() && findIgnoringCase(std::string_view(content).substr(at - scheme.size(), scheme.size()), scheme) == 0) {
            at -= scheme.size();
            length += scheme.size();
            break;
        }
    }
    content.replace(at, length, replacement);
    return true;
}

} // namespace brevora
