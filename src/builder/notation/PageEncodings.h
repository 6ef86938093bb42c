#pragma once
// The table of page character encodings: the label shown to the user and the charset
// written into the page head. Index 0 writes no charset.
#include <string>
#include <vector>

namespace brevora {

class PageEncodings {
public:
    PageEncodings();

    // The charset of an index; empty for 0 and for indexes beyond the table.
    const std::string& charset(int index) const;

    // The labels in index order, for lists shown to the user.
    const std::vector<std::string>& labels() const { return labels_; }

    static constexpr int kCount = 29;

private:
    std::vector<std::string> labels_;
    std::vector<std::string> charsets_;
};

} // namespace brevora
