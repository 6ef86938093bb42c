#pragma once
// Producing the file of a picture box or a table cell's picture.
#include "builder/BuildState.h"

#include <functional>
#include <optional>
#include <string>

namespace brevora {

// How a picture is rendered into a path; false with a message when it cannot be written.
using RenderInto = std::function<bool(const std::string& path, std::string& error)>;

// Copies the picture's file into folder (pass-through) or renders it there as
// "pic" + number + ".gif"/".jpg". Returns the file name, or nothing when a rendered file
// could not be written (the build then ends).
std::optional<std::string> producePicture(BuildState& state, PicObj& picture, const std::string& folder,
                                          const RenderInto& render);

} // namespace brevora
