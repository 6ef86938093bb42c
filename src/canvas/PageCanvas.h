#pragma once
// PaintBox1, the canvas: shows the page bitmap scaled by the zoom and the rubber band of a
// drag. It never draws boxes itself. The rulers beside it are RulerWidgets.
#include <QImage>
#include <QRect>
#include <QWidget>

namespace brevora {

class TMDIChild;

class PageCanvas : public QWidget {
    Q_OBJECT
public:
    explicit PageCanvas(TMDIChild* owner);

    // The dotted band in canvas pixels; an empty rectangle removes it. Only the band's
    // outline is repainted as it moves.
    void setBand(const QRect& band);
    QRect band() const { return band_; }

    // A picture shown over the page at a canvas rectangle (the picture of a box while it is
    // placed with the edit tool); a null image removes it.
    void setOverlay(const QImage& image, const QRect& at);
    QRect overlayRect() const { return overlay_.isNull() ? QRect() : overlayAt_; }

protected:
    void paintEvent(QPaintEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;

private:
    TMDIChild* owner_;
    QRect band_;
    QImage overlay_;
    QRect overlayAt_;
};

// xRulerOut / yRulerOut: shows the image drawRulers made and hands presses to the window.
class RulerWidget : public QWidget {
    Q_OBJECT
public:
    RulerWidget(TMDIChild* owner, bool vertical);
    void setImage(QImage img);
    const QImage& image() const { return image_; }
    bool vertical() const { return vertical_; }

protected:
    void paintEvent(QPaintEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;

private:
    TMDIChild* owner_;
    bool vertical_;
    QImage image_;
};

} // namespace brevora
