#pragma once
// A document as JSON: every stored field under its name in the model. brevora-cli's
// "dump" prints it; tests compare documents field by field through it.
#include "model/Document.h"

#include <QJsonObject>
#include <QString>

#include <string>

namespace brevora {

QJsonObject documentToJson(const Document& doc);

} // namespace brevora
