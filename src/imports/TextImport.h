#pragma once
// Get Text: a text file, read as lines, becomes a graphic text box's text.
#include "model/Messenger.h"
#include "model/GraphicTextBox.h"

#include <optional>
#include <string>
#include <string_view>

namespace brevora {

// Largest text file taken into a box.
inline constexpr std::int64_t kMaxTextFileBytes = 16 * 1024 * 1024;

// The file's lines (ended by CR LF, LF or CR), each followed by CR LF, as
// the bytes the file holds; a rich-text file is taken as plain text, control
// words included. Nothing, with the reason shown (caption "Brevora"), when the
// file cannot be read or is larger than kMaxTextFileBytes.
std::optional<std::string> readTextForBox(const std::string& path, Messenger& ui);

// The text a box takes from the bytes of a text file: its lines (ended by CR LF, LF
// or CR), each followed by CR LF; a last line without an end counts when it holds
// something.
std::string textForBox(std::string_view bytes);

// Replaces the box's text with the file's text; false when it cannot be read.
bool importText(const std::string& path, GraphicTextBox& box, Messenger& ui);

} // namespace brevora
