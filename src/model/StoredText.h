#pragma once
// Text as documents store it: bytes that are UTF-8 when valid, and otherwise the
// Windows-1252 text of documents made on Windows.
#include <QString>

#include <string>

namespace brevora {

// The stored bytes as text: UTF-8 when they are valid UTF-8, otherwise Windows-1252
// (the five bytes that code page leaves undefined keep their own code points).
QString fromStored(const std::string& bytes);

// A graphic text box's text, whose lines the document separates with CR LF, as text with
// one "\n" per line break; and back, stored as UTF-8.
QString fromStoredLines(const std::string& bytes);
std::string toStoredLines(const QString& text);

// Stores edited text into a stored field as UTF-8, unless it reads the same as the field
// already does (a Windows-1252 field left as it was keeps its bytes). True when the field
// changed.
bool storeEdited(std::string& bytes, const QString& text);

} // namespace brevora
