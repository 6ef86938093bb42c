#pragma once
// What the build needs from the picture code: paint a box the way the page shows it and
// encode the result as GIF or JPEG with the box's own options.
#include "model/GraphicTextBox.h"
#include "model/Messenger.h"
#include "model/PictureBox.h"

#include <optional>
#include <string>

namespace brevora {

struct RenderResult {
    bool ok = true;
    std::string error; // shown to the user when a file could not be written
};

class PictureRenderer {
public:
    virtual ~PictureRenderer() = default;

    // Paints the picture box at its own size (picture scaled, offset, rotated and framed)
    // and encodes it into outputPath, as GIF when gif is set, otherwise as JPEG. For a GIF,
    // transparentAt names the pixel whose colour becomes transparent. The picture comes
    // from its file when that exists, else from the document's picture store. The box's
    // stored width and height are updated. A picture that cannot be read still gives a
    // file; a file that cannot be written gives ok = false. Messages go to `ui`.
    virtual RenderResult writePictureBox(PictureBox& box, const std::string& documentPath,
                                         const std::string& outputPath, bool gif,
                                         std::optional<PointXY> transparentAt, Messenger& ui) = 0;

    // Paints a graphic text box, drops its last column and row and encodes the result.
    virtual RenderResult writeTextBox(const GraphicTextBox& box, const std::string& outputPath, bool gif,
                                      std::optional<PointXY> transparentAt, Messenger& ui) = 0;

    // True when several threads may call the renderer at once, each for its own boxes;
    // only then are pages built in parallel.
    virtual bool concurrent() const { return false; }
};

// Writes nothing and reports failure; used where no renderer is available.
class NullPictureRenderer final : public PictureRenderer {
public:
    RenderResult writePictureBox(PictureBox&, const std::string&, const std::string&, bool,
                                 std::optional<PointXY>, Messenger&) override;
    RenderResult writeTextBox(const GraphicTextBox&, const std::string&, bool,
                              std::optional<PointXY>, Messenger&) override;
    bool concurrent() const override { return true; }
};

} // namespace brevora
