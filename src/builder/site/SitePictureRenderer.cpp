/*
 * Turns a picture box or a graphic text box into a picture file. The box is painted into a QImage,
 * an empty image is replaced by one white pixel, and the result goes to the GIF writer or the JPEG
 * writer with the box's own export settings. The only member state is the store path, and only
 * picture boxes use it.
 */
#include "builder/site/SitePictureRenderer.h"

#include "builder/encoding/GifWriter.h"
#include "builder/encoding/JpegWriter.h"

namespace brevora {

namespace {

// A box without area still gets a picture file: one white pixel.
QImage orBlank(QImage image)
{
    if (!image.isNull())
        return image;
    QImage blank(1, 1, QImage::Format_RGB888);
    blank.fill(Qt::white);
    return blank;
}

RenderResult encode(bool gif, const EncodingOptions& options, const QImage& image,
                    std::optional<PointXY> transparentAt, const std::string& outputPath)
{
    RenderResult result;
    const QString file = QString::fromStdString(outputPath);
    std::optional<QPoint> point;
    if (transparentAt)
        point = QPoint(transparentAt->x, transparentAt->y);
    // The transparent point reaches only the GIF writer; the JPEG branch drops it.
    result.ok = gif ? writeGif(options, file, image, point, &result.error)
                    : writeJpeg(options, file, image, &result.error);
    return result;
}

} // namespace

SitePictureRenderer::SitePictureRenderer(std::string storePath) : storePath_(std::move(storePath)) {}

RenderResult SitePictureRenderer::writePictureBox(PictureBox& box, const std::string& documentPath,
                                                  const std::string& outputPath, bool gif,
                                                  std::optional<PointXY> transparentAt, Messenger& ui)
{
    const QImage image = orBlank(renderedPictureBox(box, {documentPath, storePath_}, ui));
    return encode(gif, box.exportSettings, image, transparentAt, outputPath);
}

RenderResult SitePictureRenderer::writeTextBox(const GraphicTextBox& box, const std::string& outputPath, bool gif,
                                               std::optional<PointXY> transparentAt, Messenger&)
{
    QImage rendered;
    // A text box with no width or height is not painted at all. A box with area that fails to
    // paint ends the call with the painter's error, and no file is written.
    if (box.bBoxW > 0 && box.bBoxH > 0) {
        std::string error;
        rendered = renderTextBox(box, &error);
        if (rendered.isNull())
            return {false, error};
    }
    // When nothing was painted, orBlank supplies the single pixel if publishedTextImage also gives
    // a null image.
    return encode(gif, box.exportSettings, orBlank(publishedTextImage(rendered)), transparentAt,
                  outputPath);
}

} // namespace brevora
