#pragma once
// The picture renderer of real builds: paints boxes with the box renderer
// and writes them with the GIF and JPEG writers, each with the box's own
// options.
#include "builder/drawing/BoxRenderer.h"
#include "builder/emitters/PictureRenderer.h"

namespace brevora {

class SitePictureRenderer : public PictureRenderer {
public:
    // `storePath` is the document's working picture store.
    explicit SitePictureRenderer(std::string storePath);

    RenderResult writePictureBox(PictureBox& box, const std::string& documentPath,
                                 const std::string& outputPath, bool gif,
                                 std::optional<PointXY> transparentAt, Messenger& ui) override;
    RenderResult writeTextBox(const GraphicTextBox& box, const std::string& outputPath, bool gif,
                              std::optional<PointXY> transparentAt, Messenger& ui) override;
    // Painting into pictures and encoding them keeps no state between boxes.
    bool concurrent() const override { return true; }

private:
    std::string storePath_;
};

} // namespace brevora
