#pragma once
// Saving encoded picture bytes so that a file appears whole or not at all.
#include <QByteArray>
#include <QString>
#include <string>

namespace brevora {

// Writes the bytes through a temporary file renamed over `path`. On failure
// `error` receives a message naming the file and the reason.
bool saveImageFile(const QString& path, const QByteArray& bytes, std::string* error);

// Saves what an encoder produced; empty bytes mean the encoder failed, and
// `error` then says the picture could not be encoded as `formatName`.
bool saveEncodedImage(const QString& path, const QByteArray& bytes, const char* formatName,
                      std::string* error);

} // namespace brevora
