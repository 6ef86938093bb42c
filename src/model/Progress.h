#pragma once
// Progress of long work (open, save, build, upload). The desktop program shows it in
// the status window or the main window's progress bar; brevora-cli prints a line on
// standard error; the default does nothing.
#include <string_view>

namespace brevora {

class Progress {
public:
    virtual ~Progress() = default;
    // Range 0..maximum, position 0, shown.
    virtual void start(int maximum) { (void)maximum; }
    virtual void step() {}
    // The two lines of text under the bar.
    virtual void note(std::string_view line1, std::string_view line2 = {}) { (void)line1; (void)line2; }
    // Hidden again.
    virtual void finish() {}
};

// A progress that shows nothing.
Progress& noProgress();

} // namespace brevora
