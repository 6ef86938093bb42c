/*
 * A renderer that writes no file: both methods return ok = false with a message naming the output
 * path. Any build step that needs a rendered picture therefore fails through the caller's usual
 * check.
 */
#include "builder/emitters/PictureRenderer.h"

namespace brevora {

namespace {
RenderResult unavailable(const std::string& path)
{
    return {false, "No picture renderer is available to write " + path + "."};
}
} // namespace

RenderResult NullPictureRenderer::writePictureBox(PictureBox&, const std::string&,
                                                  const std::string& outputPath, bool,
                                                  std::optional<PointXY>, Messenger&)
{
    return unavailable(outputPath);
}

RenderResult NullPictureRenderer::writeTextBox(const GraphicTextBox&, const std::string& outputPath, bool,
                                               std::optional<PointXY>, Messenger&)
{
    return unavailable(outputPath);
}

} // namespace brevora
