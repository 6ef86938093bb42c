#pragma once
// Producing the file of a picture box or a table cell's picture.
#include "builder/emitters/BuildState.h"

#include <optional>
#include <string>

namespace brevora {

// Copies the picture's file into folder (pass-through) or renders it there as
// "pic" + number + ".gif"/".jpg"; transparentAt is used for GIF only. Returns the file
// name, or nothing when a rendered file could not be written (the build then ends).
std::optional<std::string> producePicture(BuildState& state, PictureBox& picture, const std::string& folder,
                                          std::optional<PointXY> transparentAt);

} // namespace brevora
