/*
 * Renders an HTML box request before returning. It lays out the box's published HTML in a
 * QTextDocument at the requested width, paints it over the background into an RGB32 image of the
 * requested size, and lists the picture files the HTML names. The callback runs inside render, so
 * HtmlBoxImages::lookup finds the stored picture right after asking.
 */
#include "builder/drawing/RichTextHtmlRenderer.h"

#include "builder/drawing/DrawSupport.h"
#include "builder/notation/HtmlBoxMarkup.h"

#include <QAbstractTextDocumentLayout>
#include <QPainter>
#include <QTextDocument>

namespace brevora {

void RichTextHtmlRenderer::render(const HTMLRenderRequest& request,
                                  std::function<void(const HTMLRenderResult&)> done)
{
    HTMLRenderResult result;
    // A zero or negative size leaves the image null with no pictures, and done is still called
    // with that result.
    if (request.width > 0 && request.height > 0) {
        // The browser's default font, a serif of 16 pixels; the box's content has no margin
        // on the page.
        QTextDocument document;
        QFont font("Liberation Serif");
        font.setPixelSize(16);
        document.setDefaultFont(font);
        document.setDocumentMargin(0);
        document.setHtml(fromStored(publishedHtmlDocument(request.html)));
        document.setTextWidth(request.width);
        result.image = QImage(request.width, request.height, QImage::Format_RGB32);
        // kNoColour means the page keeps its own background, drawn here as white.
        result.image.fill(request.background == kNoColour ? QColor(Qt::white) : toQColor(request.background));
        QPainter g(&result.image);
        // Content taller than the box is cut off at its bottom edge.
        g.setClipRect(result.image.rect());
        document.drawContents(&g, QRectF(result.image.rect()));
        for (const std::string& file : htmlPictureFiles(request.html))
            result.pictures.push_back(file);
    }
    if (done)
        done(result);
}

} // namespace brevora
