/*
 * Reads a text file of at most 16 MiB and rewrites every line end as CR LF for a graphic text box;
 * read errors and oversized files are reported to the user and give no text.
 */
#include "imports/TextImport.h"

#include <QFile>

namespace brevora {

std::optional<std::string> readTextForBox(const std::string& path, Messenger& ui)
{
    QFile file(QString::fromStdString(path));
    if (!file.open(QIODevice::ReadOnly)) {
        ui.message("Brevora", "Cannot open file \"" + path + "\". " + file.errorString().toStdString(),
                   MessageIcon::Error);
        return std::nullopt;
    }
    // The size is checked first so that a huge file is refused before any read.
    if (file.size() > kMaxTextFileBytes) {
        ui.message("Brevora", "The file \"" + path + "\" is too large to import as text.",
                   MessageIcon::Error);
        return std::nullopt;
    }
    // Reading one byte past the limit catches a file that grew beyond it after the size check.
    const QByteArray bytes = file.read(kMaxTextFileBytes + 1);
    if (file.error() != QFileDevice::NoError || bytes.size() > kMaxTextFileBytes) {
        ui.message("Brevora", "Cannot read file \"" + path + "\". " + file.errorString().toStdString(),
                   MessageIcon::Error);
        return std::nullopt;
    }
    return textForBox(std::string_view(bytes.constData(), std::size_t(bytes.size())));
}

std::string textForBox(std::string_view bytes)
{
    std::string text;
    // The extra sixteenth leaves room for LF-only lines that gain a CR.
    text.reserve(bytes.size() + bytes.size() / 16 + 2);
    std::size_t lineStart = 0;
    // The loop runs to i == size so that a final line with no end is handled too.
    for (std::size_t i = 0; i <= bytes.size(); ++i) {
        const bool end = i == bytes.size();
        if (!end && bytes[i] != '\r' && bytes[i] != '\n')
            continue;
        // The last line counts only when it holds something.
        if (!end || i > lineStart) {
            text.append(bytes.substr(lineStart, i - lineStart));
            text += "\r\n";
        }
        // CR LF counts as one end and a lone CR or LF as one each, so "\n\r" ends two lines.
        // Examples: "a\r\nb" gives "a\r\nb\r\n", "a\n" gives "a\r\n", and empty input gives an
        // empty string.
        if (!end && bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n')
            ++i;
        lineStart = i + 1;
    }
    return text;
}

bool importText(const std::string& path, GraphicTextBox& box, Messenger& ui)
{
    std::optional<std::string> text = readTextForBox(path, ui);
    if (!text)
        return false;
    // The box's text is replaced only when the file was read.
    box.text = std::move(*text);
    return true;
}

} // namespace brevora
