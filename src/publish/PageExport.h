#pragma once
// "Export Page": a picture of a page saved as a JPEG or Windows bitmap file.
#include <QImage>
#include <QString>
#include <string>

namespace brevora {

// The export dialog's filters in their order; the chosen one decides the format.
enum class PageExportFormat { Jpeg = 1, Bitmap = 2, Text = 3 };

// The stored filter of the export dialog.
inline constexpr const char* kExportFilter = "JPEG|*.jpg|Windows Bitmap|*.bmp|Text|*.txt";

// The proposed file name: the page's file name without its last five characters
// ("index.html" gives "index"); a name of five characters or fewer gives "".
QString proposedExportName(const std::string& pageFileName);

// Saves the picture in the format; the file appears whole or not at all. Text (or any
// other filter) writes nothing and succeeds. On failure `error` receives the message to show.
bool exportPagePicture(const QImage& picture, const QString& path, PageExportFormat format, std::string* error);

} // namespace brevora
