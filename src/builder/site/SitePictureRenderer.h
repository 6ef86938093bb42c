#pragma once
// The picture renderer of real builds: paints boxes with the box renderer
// and writes them with the GIF and JPEG writers, each with the box's own
// options.
#include "builder/drawing/BoxRenderer.h"
#include "builder/emitters/PictureRenderer.h"

namespace brevora {

class SitePictureRenderer : public PictureRenderer {
public:
    // `storePath` is the document's working picture store; its messages go
    // to `ui`.
    SitePictureRenderer(std::string storePath, Messenger& ui);

    RenderResult writePictureBox(PictureBox& box, const std::string& documentPath,
                                 const std::string& outputPath, bool gif,
                                 std::optional<PointXY> transparentAt) override;
    RenderResult writeTextBox(const GraphicTextBox& box, const std::string& outputPath, bool gif,
                              std::optional<PointXY> transparentAt) override;

private:
    std::string storePath_;
    Messenger& ui_;
};

} // namespace brevora
