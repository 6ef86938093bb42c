#pragma once
// "Balance Text Box Text": the texts of several graphic text boxes are joined and dealt out
// again so that each box gets about the same number of words.
#include <string>
#include <vector>

namespace brevora {

// The texts the boxes get, in the same order. The texts are joined with nothing between
// them; a word gap starts at each blank that begins a run of blanks, up to but not
// including the last two characters. Each box but the last takes the words up to and
// including the blank that starts every per-box-th gap; the last box takes the rest, and a
// box that gets nothing is left empty.
std::vector<std::string> balanceTexts(const std::vector<std::string>& texts);

} // namespace brevora
