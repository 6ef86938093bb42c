#pragma once
// canvas, the canvas: shows the page bitmap scaled by the zoom and the rubber band of a
// drag, and takes files dropped on it (DocumentWindow::dropFiles). It never draws boxes itself.
// It takes the keyboard focus of its window and hands the keys to the window (Tab and
// Shift+Tab step through the boxes); while it has the focus it shows a focus frame around
// what is in view and a dotted outline around the selected box. The rulers beside it are
// RulerWidgets.
#include <QImage>
#include <QList>
#include <QRect>
#include <QStringList>
#include <QUrl>
#include <QWidget>

class QMimeData;
class QPainter;

namespace brevora {

class DocumentWindow;

// The local files of a drop that the canvas takes: none when every one of them is a
// document (".bvd"), which the main window opens instead.
QStringList canvasDropFiles(const QList<QUrl>& urls);

class PageCanvas : public QWidget {
    Q_OBJECT
public:
    explicit PageCanvas(DocumentWindow* owner);
    DocumentWindow* owner() const { return owner_; }

    // The dotted band in canvas pixels; an empty rectangle removes it. Only the band's
    // outline is repainted as it moves.
    void setBand(const QRect& band);
    QRect band() const { return band_; }

    // A picture shown over the page at a canvas rectangle (the picture of a box while it is
    // placed with the edit tool); a null image removes it.
    void setOverlay(const QImage& image, const QRect& at);
    QRect overlayRect() const { return overlay_.isNull() ? QRect() : overlayAt_; }

    static constexpr int kFocusFrameWidth = 2;

protected:
    void paintEvent(QPaintEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    bool focusNextPrevChild(bool next) override;
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
    void dragEnterEvent(QDragEnterEvent* e) override;
    void dragMoveEvent(QDragMoveEvent* e) override;
    void dropEvent(QDropEvent* e) override;

private:
    bool takesDrop(const QMimeData* data) const;
    void paintFocus(QPainter& g);
    DocumentWindow* owner_;
    QRect band_;
    QImage overlay_;
    QRect overlayAt_;
};

// xRulerOut / yRulerOut: shows the image drawRulers made and hands presses to the window.
class RulerWidget : public QWidget {
    Q_OBJECT
public:
    RulerWidget(DocumentWindow* owner, bool vertical);
    void setImage(QImage img);
    const QImage& image() const { return image_; }
    bool vertical() const { return vertical_; }

protected:
    void paintEvent(QPaintEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;

private:
    DocumentWindow* owner_;
    bool vertical_;
    QImage image_;
};

} // namespace brevora
